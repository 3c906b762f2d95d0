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

// Answers --help (the help lines, then the version line) or --version ("vorntext
// 0.9.0 (abcdef012345)") when the first argument asks for it, each line a log line at
// level info; true when it did, and the program is done. Other arguments are the
// program's own to read.
bool AnsweredProgramRequest(const char* program, const std::vector<const char*>& helpLines,
                            const std::vector<std::string>& arguments);

}  // namespace vorntext
