// The skeleton of both programs' main functions: the process prepared for stop
// signals and its standard streams (platform/Process.h), the console log set up
// (ConsoleLog.h), the command line taken as UTF-8 (platform/Invocation.h), then the
// program's body with the arguments after the program's name. A failure that escapes
// the body is logged once, at level error, as "<failure>: <reason>" (or "<failure> for
// an unknown reason"), and ends the program with failureStatus.
#pragma once

#include <string>
#include <vector>

namespace vorntext {

using ProgramBody = int (*)(const std::vector<std::string>& arguments);

int RunProgram(int argc, char** argv, ProgramBody body, const char* failure, int failureStatus);

}  // namespace vorntext
