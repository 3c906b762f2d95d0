// What a command line asks of either program, read before anything else: PDMS starts
// vorntext without arguments, and a designer at a prompt may ask
//   --help, -h or /?   what the program does and how to call it
//   --version          the version of this build, and its git commit when known
// Both are answered, and the program ends with status 0, before the job or the macro
// is read and before any file is touched.
#pragma once

#include <string>
#include <vector>

namespace vorntext {

enum class ProgramRequest { kRun, kHelp, kVersion };

// From the first argument; anything else is the program's own to read.
ProgramRequest RequestOf(const std::vector<std::string>& arguments);

// The lines of help, then the version line; each a log line at level info.
void PrintHelp(const char* program, const std::vector<const char*>& lines);
// "vorntext 0.9.0 (abcdef012345)"
void PrintVersion(const char* program);

}  // namespace vorntext
