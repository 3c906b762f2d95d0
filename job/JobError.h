// JobError: the one error type of job intake. Every fault of the job file (unreadable,
// too short, a line that breaks its number rule, an item whose two points coincide) is
// raised as a JobError by job/ and logged once, at level error, by the entry in app/.
// It carries what a designer needs to fix the file: the file, the 1-based line number,
// what that line should hold and what it holds.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace vorntext {

struct JobError : std::runtime_error {
  std::string file;
  int line = 0;  // 0: the file as a whole (it could not be read)
  std::string field;  // e.g. "thickness", "anchor of item 3"
  std::string expected;  // e.g. "a number"
  std::optional<std::string> found;  // the line as read; empty when the file ended before it
  std::string reason;  // the rule's or the system's own words, may be empty

  JobError(std::string file, int line, std::string field, std::string expected,
           std::optional<std::string> found, std::string reason);
};

}  // namespace vorntext
