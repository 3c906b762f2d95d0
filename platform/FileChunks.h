// Reading a file to its end in chunks, held to a bound, for both systems' halves of
// RegularFile.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/SystemResult.h"

namespace vorntext {

// The reason a file is not read: it holds more than maxBytes.
std::string TooLarge(std::size_t maxBytes);

// Reads chunks until the end; a file that grows while it is read is held to the same
// bound. read gives the bytes it read, 0 at the end, below 0 on a failure (errno).
// Done, or the reason it stopped short.
SystemResult ReadToEnd(const std::function<long long(char*, std::size_t)>& read, std::size_t maxBytes,
                      std::string& bytes);

}  // namespace vorntext
