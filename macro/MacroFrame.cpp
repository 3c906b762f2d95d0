/*
 * Writes the opening, the message lines and the closing of a macro. The caller opens a single-text
 * or batch macro, writes its texts, then calls CloseMacro; WriteJobErrorMacro does the whole
 * sequence itself.
 */
#include "macro/MacroFrame.h"

#include "text/TextControls.h"
#include "model/MacroFormat.h"
#include "macro/MacroMessage.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

constexpr std::string_view kNothingBuilt = "nothing was built; correct VornText.dat and run vorntext again";

void OpenFrame(MacroStream& stream) {
  // The macro starts with a line end, so after a byte-order mark the first command still stands on
  // a line of its own.
  EndLine(stream);
  PutLine(stream, mf::kSynonymsOff);
  PutLine(stream, mf::kInputBegin);
}

}  // namespace

void OpenSingleTextMacro(MacroStream& stream, const std::string& text, TextEncoding encoding,
                         const std::vector<std::string>& jobWarnings) {
  if (encoding == TextEncoding::kUtf8) Put(stream, mf::kByteOrderMark);
  OpenFrame(stream);
  Put(stream, mf::kEcho);
  // The echo keeps the text's own bytes apart from control characters, unlike the messages, which
  // go through MacroMessageText.
  Put(stream, ControlBytesAsSpaces(text));
  EndLine(stream);
  for (const std::string& warning : jobWarnings) WriteWarningLine(stream, warning);
}

void OpenTextBatchMacro(MacroStream& stream, const std::vector<std::string>& jobWarnings) {
  OpenFrame(stream);
  for (const std::string& warning : jobWarnings) WriteWarningLine(stream, warning);
}

void WriteWarningLine(MacroStream& stream, const std::string& words) {
  Put(stream, mf::kWarning);
  // Words may hold anything from the job, and a "$" among them would be read by PDMS as a command.
  Put(stream, MacroMessageText(words));
  EndLine(stream);
}

void WriteJobErrorMacro(MacroStream& stream, const std::string& error) {
  OpenFrame(stream);
  // The error comes first, then the notice that nothing was built, each on its own line.
  for (const std::string& words : {error, std::string(kNothingBuilt)}) {
    Put(stream, mf::kError);
    Put(stream, MacroMessageText(words));
    EndLine(stream);
  }
  CloseMacro(stream);
}

void CloseMacro(MacroStream& stream) {
  PutLine(stream, mf::kInputFinish);
  PutLine(stream, mf::kSynonymsOn);
  CloseMacroStream(stream);
}

}  // namespace vorntext
