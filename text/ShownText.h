// Bytes from outside the program (a job line, a macro line, a text, a kernel message)
// as they may be shown where raw bytes could do harm or flood: one rule per place they
// are shown, and one limit for how much of a long line is shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorntext {

// Enough to recognise a line or a text; a 1 MiB text line must not flood the console.
inline constexpr std::size_t kShownBytes = 60;

// A line as read, for a message that quotes it: bytes outside printable ASCII as \xNN,
// cut after its first kShownBytes bytes ("... (N bytes in all)").
std::string PrintableBytes(const std::string& bytes);

// UTF-8 text cut after at most kShownBytes bytes, at a character boundary ("...").
std::string ShortenedText(const std::string& utf8);

// A name from outside in a message (a font name, a file's path; UTF-8) cut after
// kShownNameCharacters characters ("..."): enough for any real one.
inline constexpr std::size_t kShownNameCharacters = 100;
std::string ShortenedName(const std::string& utf8);

// How many items (characters, byte sequences, loops) a message names before it counts
// the rest: enough to find them in a text, few enough that a text of 4,096 bad bytes
// still gives a line of a few hundred bytes.
inline constexpr std::size_t kNamedItems = 8;
// The items joined by the separator, the first kNamedItems of them and then
// "and 4088 more".
std::string NamedItems(const std::vector<std::string>& items, std::string_view separator = ", ");

// A message as UTF-8 text fit for a console line: C0 control characters and DEL as
// \xNN, C1 control characters and the characters that reorder or break a line
// (bidirectional controls U+202A-202E, U+2066-2069, U+200E, U+200F, U+061C; the line
// and paragraph separators U+2028, U+2029) as \uNNNN, bytes that are no UTF-8 as
// \xNN; all else as it stands.
std::string ShownOnConsole(std::string_view message);

// Text as the character data or an attribute value of an XML document (a picture's
// label, a rule of a fontconfig configuration): & < > " as entities, all else as it
// stands.
std::string EscapedForXml(std::string_view text);

}  // namespace vorntext
