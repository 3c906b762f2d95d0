// Lines of a file's bytes, as the job file and the macro are read: a line ends at LF;
// a CR before the LF belongs to the line end, not to the line; the last line may end
// at the end of the bytes without LF.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorntext {

struct LineSpan {
  std::size_t begin = 0;
  std::size_t length = 0;  // without the line end
  bool endsInCrLf = false;
  std::size_t next = 0;  // where the line after it begins (the bytes' size after the last)
};

// The line that starts at byte `at` (at < bytes.size()).
LineSpan LineAt(std::string_view bytes, std::size_t at);

// Whether text starts with prefix, byte for byte.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace vorntext
