// The fixed text of VornText.mac, in one place for the writers and for the preview
// that reads macros back. Every line ends in CR LF (kLineEnd); numbers between the
// pieces follow the number rule (MacroNumber.h). In the order a macro holds them:
//
//   [kByteOrderMark]                      single-text macro of a marked job only
//   (empty line)
//   kSynonymsOff
//   kInputBegin
//   kEcho <text bytes>                     single-text macro only (EchoOf)
//   kWarning <words>                       the job file's own warnings, if any
//   kError <words>                         a job the run refused, and then no text
//   per text, its warnings: kWarning <words> (MacroMessage.h), then either the
//   failure lines:
//     kBuildFailed
//     kSynonymsOn
//   or the placement block:
//     kPosition <E> kPositionNorth <N> kPositionUp <U> kPositionEnd
//     kUpDirection:   <name> kDirectionObject, kEast <x>, kNorth <y>, kUp <z>, kDirectionOrigin
//     kXDirection:    the same five lines
//     kOrientation
//     kBatchSubs or kSingleSubs
//   then per face: an extrusion, kKeepOuter, and per hole kBackToOuter and a
//   negative extrusion; a batch text ends with the arrow's extrusion:
//     kExtrusion <thickness> / kLoop / vertex lines
//     kNegativeExtrusion <2 x thickness> kNegativeExtrusionEnd / vertex lines
//     vertex line: kVertex <E> kVertexNorth <N> kVertexUp <U>
//   kInputFinish
//   kSynonymsOn
#pragma once

#include <string>

#include <string_view>

namespace vorntext::macro_format {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline constexpr std::string_view kSynonymsOff = "$S-  -- Synonym translation OFF";
inline constexpr std::string_view kSynonymsOn = "$S+  -- Synonym translation ON";
inline constexpr std::string_view kInputBegin = "INPUT BEGIN";
inline constexpr std::string_view kInputFinish = "INPUT FINISH";
inline constexpr std::string_view kEcho = "$p Build text: ";
inline constexpr std::string_view kBuildFailed = "$p Build text failed!";
inline constexpr std::string_view kWarning = "$p Warning: ";
inline constexpr std::string_view kError = "$p Error: ";

inline constexpr std::string_view kPosition = "!aPos = object Position('E";
inline constexpr std::string_view kPositionNorth = "N";
inline constexpr std::string_view kPositionUp = "U";
inline constexpr std::string_view kPositionEnd = "')";
inline constexpr std::string_view kUpDirection = "!aDir";
inline constexpr std::string_view kXDirection = "!aDx";
inline constexpr std::string_view kDirectionObject = " = object Direction()";
inline constexpr std::string_view kEast = ".east = ";
inline constexpr std::string_view kNorth = ".north = ";
inline constexpr std::string_view kUp = ".up = ";
inline constexpr std::string_view kDirectionOrigin = ".Origin  = world ";
inline constexpr std::string_view kOrientation = "!aOri = object Orientation('U is $!aDir and X is $!aDx')";
inline constexpr std::string_view kBatchSubs = "new subs position $!aPos orientation $!aOri";
inline constexpr std::string_view kSingleSubs = "new subs ";

inline constexpr std::string_view kExtrusion = "new extr height ";
inline constexpr std::string_view kLoop = "new loop";
inline constexpr std::string_view kNegativeExtrusion = "new nxtr height ";
inline constexpr std::string_view kNegativeExtrusionEnd = " new loop";
inline constexpr std::string_view kKeepOuter = "!aOuterLoop = extr";
inline constexpr std::string_view kBackToOuter = "!!ce = !aOuterLoop";
inline constexpr std::string_view kVertex = "new vert position E";
inline constexpr std::string_view kVertexNorth = " N";
inline constexpr std::string_view kVertexUp = " U";

// The single text as its echo line holds it: its bytes as the job holds them, each "$"
// written "$$", the macro language's own way to print one: a lone "$" opens a command
// sequence ($M, $!name), and one at the line's end continues the command on the next
// line. No byte of a code page 936 or UTF-8 character but "$" itself is 0x24, so the
// other bytes stand as they are in either encoding.
std::string EchoOf(std::string_view textBytes);
// The text's bytes from an echo written so.
std::string TextOfEcho(std::string_view echo);

}  // namespace vorntext::macro_format
