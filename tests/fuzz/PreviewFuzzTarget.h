// The preview's fuzz target: any bytes as a macro, read back and drawn. The preview
// reads macros that may come from elsewhere, so a crash, a sanitizer report, an
// exception or a run that does not end soon (libFuzzer's -timeout) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorntext {

void FuzzPreview(const std::uint8_t* data, std::size_t size);

}  // namespace vorntext
