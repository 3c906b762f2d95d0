// The job reader's fuzz target: any bytes as a job file. A job either parses or is
// refused with a JobError; every text of a parsed job then goes through
// DecodeJobText in both encodings. Anything else (a crash, a sanitizer report, another
// exception) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorntext {

void FuzzJobReader(const std::uint8_t* data, std::size_t size);

}  // namespace vorntext
