// The round trip of placed texts, model to bytes to model: written into a batch macro's
// opening and closing, read back by the preview's reader into placed texts, and
// compared with what was written: every loop's role and written points, the arrow's,
// and the placement and thickness as the values a reader gets. Shared by the text-path
// fuzzer and the round-trip test.
#pragma once

#include <string>
#include <vector>

#include "model/PlacedText.h"
#include "preview/MacroModel.h"

namespace vorntext::test {

struct RoundTrip {
  std::vector<preview::MacroFault> faults;  // the reader's, in the written macro
  std::string difference;  // the first difference in words; empty: read back as written
};

RoundTrip WriteAndReadBack(const std::vector<PlacedText>& texts);

// Empty when the reader finds every text as written and no fault; else the first
// difference or fault, in words.
std::string RoundTripDifference(const std::vector<PlacedText>& texts);

}  // namespace vorntext::test
