// The console log of both programs: spdlog's default logger (its colour console sink
// on standard output, colour codes only on a terminal; on a Windows console, a sink of
// ours that writes UTF-16, so that every character shows in any code page), every line
// UTF-8 text in our one format, set here rather than left to the library's default:
//   [YYYY-MM-DD HH:MM:SS.mmm] [info|warning|error|critical] message
// A message may carry bytes from outside (a font name, a text, a folder, a kernel
// message); each is shown through ShownOnConsole (text/ShownText.h), so no message can move the cursor,
// recolour the terminal or start a line of its own.
#pragma once

namespace vorntext {

void SetUpConsoleLog();


}  // namespace vorntext
