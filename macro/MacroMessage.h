// The words of a "$p" message line of VornText.mac, which PDMS prints when it runs the
// macro: printable ASCII only, so that PDMS shows them alike in any code page, and no
// character that PDMS would take as a command: "$" (which opens PDMS's command
// sequences, "$p", "$M", "$!variable") and control characters. Each such character,
// and each character outside ASCII, is written as its code point in angle brackets:
// "$" as <U+0024>, a tab as <U+0009>, "张" as <U+5F20>; bytes that are no UTF-8 as
// <U+FFFD>.
#pragma once

#include <string>
#include <string_view>

#include "macro/MacroStream.h"

namespace vorntext {

std::string MacroMessageText(std::string_view utf8);

// One "$p Warning: " line, and one "$p Error: " line, of those words.
void WriteWarningLine(MacroStream& stream, const std::string& words);
void WriteErrorLine(MacroStream& stream, const std::string& words);

}  // namespace vorntext
