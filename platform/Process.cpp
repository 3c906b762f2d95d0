// Process.h on POSIX systems, and on Windows with the C runtime's signals (Ctrl+C is
// SIGINT, Ctrl+Break is SIGBREAK; there is no SIGPIPE and no SIGHUP).
#include "platform/Process.h"

#include <signal.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/WideText.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace vorntext {
namespace {

// Written outside the handler only while the stop signals are held (FileReplacement.cpp), read in it.
char gFileToRemove[4096];
volatile sig_atomic_t gHasFileToRemove = 0;

#ifdef _WIN32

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

#else

// The signals that end the process by default and come from outside (Process.h).
const int kStopSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

extern "C" void RemoveFileAndStop(int signal) {
  if (gHasFileToRemove) unlink(gFileToRemove);
  // The handler was reset to the default on entry (SA_RESETHAND): raising the signal
  // again ends the process as the signal would have.
  raise(signal);
}

void OpenOnNullDevice(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  // The lowest free descriptor is this one, so the null device lands in its place.
  const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  if (opened >= 0 && opened != fd) {
    dup2(opened, fd);
    close(opened);
  }
}

#endif

}  // namespace

void SetFileToRemoveOnStop(const char* path) {
  gHasFileToRemove = 0;
  if (!path || std::strlen(path) >= sizeof gFileToRemove) return;
  std::memcpy(gFileToRemove, path, std::strlen(path) + 1);
#ifdef _WIN32
  const std::wstring wide = WidePath(path);
  if (wide.size() >= sizeof gWideFileToRemove / sizeof gWideFileToRemove[0]) return;
  std::memcpy(gWideFileToRemove, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
#endif
  gHasFileToRemove = 1;
}

#ifdef _WIN32

void PrepareProcess() {
  OpenOnNullDevice(stdin, "r");
  OpenOnNullDevice(stdout, "w");
  OpenOnNullDevice(stderr, "w");
  SetConsoleCtrlHandler(RemoveFileAndStopOnConsoleEvent, TRUE);
  signal(SIGTERM, RemoveFileAndStop);
}

#else

StopSignalsHeld::StopSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int stop : kStopSignals) sigaddset(&held, stop);
  sigprocmask(SIG_BLOCK, &held, &previous);
}

StopSignalsHeld::~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

void PrepareProcess() {
  for (const int fd : {0, 1, 2}) OpenOnNullDevice(fd);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  for (const int stop : kStopSignals) {
    struct sigaction current;
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (sigaction(stop, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveFileAndStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(stop, &action, nullptr);
  }
}

#endif

}  // namespace vorntext
