// StandardError.h on POSIX systems: descriptor 2 on a temporary file for the call.
#include "platform/StandardError.h"

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace vorntext {
namespace {

// Puts descriptor 2 back on the saved one when it goes.
struct RestoredStandardError {
  int saved;
  ~RestoredStandardError() {
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
};

struct FileClosed {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string CapturedStandardError(const std::function<void()>& call) {
  const std::unique_ptr<std::FILE, FileClosed> capture(std::tmpfile());
  std::fflush(stderr);
  const int saved = capture ? dup(STDERR_FILENO) : -1;
  if (saved < 0 || dup2(fileno(capture.get()), STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    call();
    return "";
  }
  {
    const RestoredStandardError restored{saved};
    call();
  }
  std::string text;
  std::rewind(capture.get());
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, capture.get())) > 0;) text.append(buffer, read);
  return text;
}

}  // namespace vorntext
