// The console log of both programs: spdlog's default logger (its colour console sink
// on standard output, colour codes only on a terminal; on a Windows console, a sink of
// ours that writes UTF-16, so that every character shows in any code page), every line
// UTF-8 text in our one format, set here rather than left to the library's default:
//   [YYYY-MM-DD HH:MM:SS.mmm] [info|warning|error|critical] message
// A message may carry bytes from outside (a font name, a text, a folder, a kernel
// message); each is shown through ShownOnConsole, so no message can move the cursor,
// recolour the terminal or start a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace vorntext {

void SetUpConsoleLog();

// The message as UTF-8 text fit for a console line: C0 control characters and DEL
// as \xNN, C1 control characters and the characters that reorder or break a line
// (bidirectional controls U+202A-202E, U+2066-2069, U+200E, U+200F, U+061C; the line
// and paragraph separators U+2028, U+2029) as \uNNNN, bytes that are no UTF-8 as
// \xNN; all else as it stands.
std::string ShownOnConsole(std::string_view message);

}  // namespace vorntext
