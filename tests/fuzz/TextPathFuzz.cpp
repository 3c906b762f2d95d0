// libFuzzer entry for the text path (built with -DVORNTEXT_FUZZ=ON and clang).
#include "fuzz/TextPathFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorntext::FuzzTextPath(data, size);
  return 0;
}
