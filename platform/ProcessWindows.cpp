// Process.h on Windows: the C runtime's signals (Ctrl+C is SIGINT, Ctrl+Break is
// SIGBREAK); there is no SIGPIPE and no SIGHUP.
#include "platform/Process.h"

#include <io.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace vorntext {
namespace {

char gFileToRemove[4096];
volatile sig_atomic_t gHasFileToRemove = 0;

extern "C" void RemoveFileAndStop(int stop) {
  if (gHasFileToRemove) _unlink(gFileToRemove);
  signal(stop, SIG_DFL);
  raise(stop);
}

void OpenOnNullDevice(std::FILE* stream, const char* mode) {
  if (_fileno(stream) < 0) std::freopen("NUL", mode, stream);
}

}  // namespace

void SetFileToRemoveOnStop(const char* path) {
  gHasFileToRemove = 0;
  if (!path || std::strlen(path) >= sizeof gFileToRemove) return;
  std::memcpy(gFileToRemove, path, std::strlen(path) + 1);
  gHasFileToRemove = 1;
}

void PrepareProcess() {
  OpenOnNullDevice(stdin, "r");
  OpenOnNullDevice(stdout, "w");
  OpenOnNullDevice(stderr, "w");
  for (const int stop : {SIGINT, SIGTERM, SIGBREAK}) signal(stop, RemoveFileAndStop);
}

}  // namespace vorntext
