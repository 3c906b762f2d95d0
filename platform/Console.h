// The console the programs log to. A Windows console takes text as UTF-16 (in any
// code page, 936 or 1252, every character shows); files, pipes and POSIX terminals
// take the UTF-8 bytes as they are.
#pragma once

#include <string_view>

namespace vorntext {

// Whether standard output is a Windows console; false on POSIX systems.
bool StandardOutputIsWideConsole();

// Writes UTF-8 text to a Windows console on standard output, as UTF-16.
void WriteWideConsole(std::string_view utf8);

}  // namespace vorntext
