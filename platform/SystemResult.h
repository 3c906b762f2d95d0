// SystemResult: what a fallible call of the operating system gives back: done, or why
// it failed, in words the user reads ("No such file or directory", "a FIFO, not a
// regular file", "larger than 67108864 bytes"), as data. It cannot be dropped unread:
// the compiler refuses a call whose result is ignored.
//
// Made from the reason, so the system's own words (errno's, GetLastError's) become a
// result as they come; Success() is done. The helpers below the calls give a result
// too, so that no empty string ever stands for success.
#pragma once

#include <string>
#include <utility>

namespace vorntext {

class [[nodiscard]] SystemResult {
 public:
  SystemResult() = default;  // done
  static SystemResult Success() { return SystemResult(); }
  SystemResult(std::string reason) : reason_(std::move(reason)) {}  // NOLINT: the reason is the result
  SystemResult(const char* reason) : reason_(reason) {}  // NOLINT

  bool Done() const { return reason_.empty(); }
  bool Failed() const { return !reason_.empty(); }
  // Empty when done.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace vorntext
