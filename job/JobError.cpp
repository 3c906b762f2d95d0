/*
 * Builds the one-line message of a JobError and keeps its parts as fields, so a handler can use
 * either.
 */
#include "job/JobError.h"

#include <fmt/format.h>

#include "text/ShownText.h"

namespace vorntext {
namespace {

std::string Describe(const std::string& file, int line, const std::string& field,
                     const std::string& expected, const std::optional<std::string>& found,
                     const std::string& reason) {
  if (line == 0) {
    return fmt::format("job file {}: cannot be read ({})", file, reason);
  }
  std::string text = fmt::format("job file {}, line {} ({}): expected {}, ", file, line, field, expected);
  // An empty line is still a found value and shows as "" in quotes; only nullopt means the file
  // ended.
  if (found) {
    text += fmt::format("found \"{}\"", PrintableBytes(*found));
  } else {
    text += "found the end of the file";
  }
  if (!reason.empty()) text += fmt::format(" ({})", reason);
  return text;
}

}  // namespace

// The base class is initialised first, so Describe reads the parameters before the members move
// from them.
JobError::JobError(std::string file_, int line_, std::string field_, std::string expected_,
                   std::optional<std::string> found_, std::string reason_)
    : std::runtime_error(Describe(file_, line_, field_, expected_, found_, reason_)),
      file(std::move(file_)),
      line(line_),
      field(std::move(field_)),
      expected(std::move(expected_)),
      found(std::move(found_)),
      reason(std::move(reason_)) {}

}  // namespace vorntext
