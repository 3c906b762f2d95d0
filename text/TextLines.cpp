/*
 * Finds one line per call without copying; a caller walks the bytes by passing next back as at
 * until it equals their size.
 */
#include "text/TextLines.h"

namespace vorntext {

LineSpan LineAt(std::string_view bytes, std::size_t at) {
  LineSpan line;
  line.begin = at;
  const std::size_t feed = bytes.find('\n', at);
  const std::size_t stop = feed == std::string_view::npos ? bytes.size() : feed;
  // Without stop > at, an empty line would look at the byte before its own start.
  line.endsInCrLf = feed != std::string_view::npos && stop > at && bytes[stop - 1] == '\r';
  line.length = stop - at - (line.endsInCrLf ? 1 : 0);
  line.next = feed == std::string_view::npos ? bytes.size() : feed + 1;
  return line;
}

}  // namespace vorntext
