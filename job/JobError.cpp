#include "job/JobError.h"

#include <fmt/format.h>

namespace vorntext {
namespace {

// Enough to recognise the line; a 1 MiB text line must not flood the console.
constexpr std::size_t kShownBytes = 60;

std::string Describe(const std::string& file, int line, const std::string& field,
                     const std::string& expected, const std::optional<std::string>& found,
                     const std::string& reason) {
  if (line == 0) {
    return fmt::format("job file {}: cannot be read ({})", file, reason);
  }
  std::string text = fmt::format("job file {}, line {} ({}): expected {}, ", file, line, field, expected);
  if (found) {
    text += fmt::format("found \"{}\"", PrintableJobLine(*found));
  } else {
    text += "found the end of the file";
  }
  if (!reason.empty()) text += fmt::format(" ({})", reason);
  return text;
}

}  // namespace

JobError::JobError(std::string file_, int line_, std::string field_, std::string expected_,
                   std::optional<std::string> found_, std::string reason_)
    : std::runtime_error(Describe(file_, line_, field_, expected_, found_, reason_)),
      file(std::move(file_)),
      line(line_),
      field(std::move(field_)),
      expected(std::move(expected_)),
      found(std::move(found_)),
      reason(std::move(reason_)) {}

std::string PrintableJobLine(const std::string& bytes) {
  std::string shown;
  const std::size_t n = bytes.size() < kShownBytes ? bytes.size() : kShownBytes;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      shown += fmt::format("\\x{:02X}", c);
    }
  }
  if (n < bytes.size()) shown += fmt::format("... ({} bytes in all)", bytes.size());
  return shown;
}

}  // namespace vorntext
