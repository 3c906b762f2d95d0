#include "fuzz/PreviewFuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/PlacedTextRoundTrip.h"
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
  // What is read is what the writer writes: written again and read back, the same
  // placed texts, with no fault that the first reading did not find too (a loop that
  // is no polygon stays one). Only when every fault was kept.
  if (reading.faultsNotKept > 0) return;
  std::vector<PlacedText> texts;
  for (const preview::ReadText& read : reading.model.texts) texts.push_back(read.text);
  const test::RoundTrip again = test::WriteAndReadBack(texts);
  if (!again.difference.empty()) {
    std::fprintf(stderr, "read, written and read again: %s\n", again.difference.c_str());
    std::abort();
  }
  for (const preview::MacroFault& fault : again.faults) {
    const bool foundBefore = std::any_of(reading.faults.begin(), reading.faults.end(),
                                         [&](const preview::MacroFault& first) { return first.what == fault.what; });
    if (!foundBefore) {
      std::fprintf(stderr, "written again, line %d: %s\n", fault.line, fault.what.c_str());
      std::abort();
    }
  }
}

}  // namespace vorntext
