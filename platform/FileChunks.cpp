/*
 * Drains a caller-supplied read function into a string, at most 65536 bytes a call, until it
 * reports the end, fails or would pass the bound.
 */
#include "platform/FileChunks.h"

#include <cerrno>

#include "platform/FileReasons.h"

namespace vorntext {

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

SystemResult ReadToEnd(const std::function<long long(char*, std::size_t)>& read, std::size_t maxBytes,
                       std::string& bytes) {
  char chunk[1 << 16];
  for (;;) {
    // Cleared so that an EINTR left from earlier cannot make a failure that sets no errno retry
    // for ever.
    errno = 0;
    const long long got = read(chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemReason(errno);
    if (got == 0) return SystemResult::Success();
    // Checked before appending, and counting what bytes held on entry: with maxBytes 100000,
    // chunks of 65536 and 40000 stop here with 65536 kept.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return TooLarge(maxBytes);
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace vorntext
