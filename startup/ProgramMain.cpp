/*
 * Runs a program's body after the process and the log are set up, and turns an exception into a
 * logged line and an exit status.
 */
#include "startup/ProgramMain.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "startup/ConsoleLog.h"
#include "platform/Invocation.h"
#include "platform/Process.h"

namespace vorntext {

int RunProgram(int argc, char** argv, ProgramBody body, const char* failure, int failureStatus) {
  PrepareProcess();
  SetUpConsoleLog();
  try {
    // Arguments are read inside the try, so that failure is logged too.
    return body(CommandLineArguments(argc, argv));
  } catch (const std::exception& e) {
    spdlog::error("{}: {}", failure, e.what());
  } catch (...) {
    spdlog::error("{} for an unknown reason", failure);
  }
  return failureStatus;
}

}  // namespace vorntext
