// How a program was started: its command-line arguments and its environment
// variables, as UTF-8 text whatever the system's code page. On Windows they are read
// through the system's wide (UTF-16) calls: a folder named 张工 or café comes through
// whole, where the ANSI calls would give "?" for what the code page lacks.
#pragma once

#include <string>
#include <vector>

namespace vorntext {

// The arguments after the program's name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The variable's value; empty when it is unset.
std::string EnvironmentValue(const char* name);

}  // namespace vorntext
