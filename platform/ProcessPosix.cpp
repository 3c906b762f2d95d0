// Process.h on POSIX systems.
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace vorntext {
namespace {

// Written outside the handler only while the stop signals are held (FileReplacement.cpp), read in it.
char gFileToRemove[4096];
int gFolderOfFileToRemove = AT_FDCWD;
volatile sig_atomic_t gHasFileToRemove = 0;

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

// Runs with every stop signal held (the action's mask). The signal raised again waits
// for the handler's end and then ends the process as it would have by default.
extern "C" void RemoveFileAndStop(int signal) {
  if (gHasFileToRemove) unlinkat(gFolderOfFileToRemove, gFileToRemove, 0);
  gHasFileToRemove = 0;
  struct sigaction byDefault;
  std::memset(&byDefault, 0, sizeof byDefault);
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (const int stop : kStopSignals) {
    struct sigaction current;
    if (sigaction(stop, nullptr, &current) == 0 && current.sa_handler == RemoveFileAndStop) {
      sigaction(stop, &byDefault, nullptr);
    }
  }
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

}  // namespace

void SetFileToRemoveOnStop(const char* path, int folder) {
  gHasFileToRemove = 0;
  if (!path || std::strlen(path) >= sizeof gFileToRemove) return;
  std::memcpy(gFileToRemove, path, std::strlen(path) + 1);
  gFolderOfFileToRemove = folder == -1 ? AT_FDCWD : folder;
  gHasFileToRemove = 1;
}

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
    for (const int held : kStopSignals) sigaddset(&action.sa_mask, held);
    action.sa_flags = 0;
    sigaction(stop, &action, nullptr);
  }
}

}  // namespace vorntext
