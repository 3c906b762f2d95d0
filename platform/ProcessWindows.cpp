// Process.h on Windows, with the C runtime's signals (Ctrl+C is SIGINT, Ctrl+Break is
// SIGBREAK; there is no SIGPIPE and no SIGHUP) and the console's control events.
#include "platform/Process.h"

#include <io.h>
#include <signal.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/WideText.h"

namespace vorntext {
namespace {

// Written outside the handler only while the stop signals are held (FileReplacement.cpp), read in it.
char gFileToRemove[4096];
volatile sig_atomic_t gHasFileToRemove = 0;

// The same path for the system's wide calls; written and read as gFileToRemove is.
wchar_t gWideFileToRemove[4096];

void RemoveTheFile() {
  if (gHasFileToRemove) DeleteFileW(gWideFileToRemove);
}

// Ctrl+C, Ctrl+Break and closing the console: the system calls this on a thread of
// its own. The run ends with the status Windows gives a process stopped by Ctrl+C.
BOOL WINAPI RemoveFileAndStopOnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      RemoveTheFile();
      ExitProcess(STATUS_CONTROL_C_EXIT);
  }
  return FALSE;
}

// SIGTERM, which only raise() sends on Windows.
extern "C" void RemoveFileAndStop(int stop) {
  RemoveTheFile();
  signal(stop, SIG_DFL);
  raise(stop);
}

void OpenOnNullDevice(std::FILE* stream, const char* mode) {
  if (_fileno(stream) < 0) std::freopen("NUL", mode, stream);
}

}  // namespace

void SetFileToRemoveOnStop(const char* path, int) {
  gHasFileToRemove = 0;
  if (!path || std::strlen(path) >= sizeof gFileToRemove) return;
  std::memcpy(gFileToRemove, path, std::strlen(path) + 1);
  const std::wstring wide = WidePath(path);
  if (wide.size() >= sizeof gWideFileToRemove / sizeof gWideFileToRemove[0]) return;
  std::memcpy(gWideFileToRemove, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  gHasFileToRemove = 1;
}

void PrepareProcess() {
  OpenOnNullDevice(stdin, "r");
  OpenOnNullDevice(stdout, "w");
  OpenOnNullDevice(stderr, "w");
  SetConsoleCtrlHandler(RemoveFileAndStopOnConsoleEvent, TRUE);
  signal(SIGTERM, RemoveFileAndStop);
}

}  // namespace vorntext
