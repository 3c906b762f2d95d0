// ReadTextJob: reads VornText.dat into a TextJob.
//
// Format (1-based lines; a line ends at LF, a CR directly before that LF is not part of
// it, any other CR is an ordinary byte; the last line needs no end):
//   1  anything (discarded; holds the byte-order mark when the file has one)
//   2  font name, as is, without NUL bytes
//   3  text height, decimal rule, finite and at most 1e7 in size (a batch job requires
//      it but does not use it)
//   4  thickness, decimal rule, finite and at most 1e7 in size; |value| < 1e-7 becomes 0.1
//   5  mode, integer rule: 1 single text, 2 batch, anything else: nothing to write
//   mode 1:  6  the text, as is, at most kMaxTextBytes (4096) bytes
//   mode 2:  6  item count N, integer rule (0 or less: no items)
//            then five lines per item: text (as is, at most 4096 bytes), anchor
//            (point rule), second point (point rule; direction = unit vector from
//            it to the anchor, their distance finite), spare value (decimal
//            rule), height (decimal rule, finite and at most 1e7 in size)
// Lines after the last one the mode uses are never looked at.
//
// The job file must be a regular file of at most kMaxJobFileBytes (64 MiB, about a
// million batch items); it is opened without blocking, so a FIFO or a device is
// refused, never waited on or read without end.
//
// The job's encoding, and the bytes of a UTF-16 file, are job/JobEncoding.h's to tell;
// its lines are then read as above. Every fault (unreadable file,
// a file that ends before a line its mode needs, a font name holding a NUL byte, a
// text longer than kMaxTextBytes, a broken number rule, a height or thickness that is
// not finite or beyond 1e7, an item whose two points give no direction) is thrown as
// JobError before anything is written.
#pragma once

#include <cstddef>
#include <string>

#include "job/TextJob.h"

namespace vorntext {

inline constexpr std::size_t kMaxJobFileBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxTextBytes = 4096;

TextJob ReadTextJob(const std::string& jobPath);

// The same reading on bytes already in memory; jobPath only names the file in errors.
TextJob ParseTextJob(const std::string& bytes, const std::string& jobPath);

}  // namespace vorntext
