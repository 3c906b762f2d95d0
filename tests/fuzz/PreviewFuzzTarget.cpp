#include "fuzz/PreviewFuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "preview/MacroReader.h"
#include "preview/SvgPicture.h"

namespace vorntext {

void FuzzPreview(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const preview::MacroReading reading = preview::ReadMacro(bytes);
  if (reading.faults.size() > preview::kMaxKeptFaults) {
    std::fprintf(stderr, "%zu faults kept\n", reading.faults.size());
    std::abort();
  }
  (void)preview::SvgPicture(reading.model).size();
}

}  // namespace vorntext
