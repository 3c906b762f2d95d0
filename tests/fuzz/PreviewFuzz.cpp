// libFuzzer entry for the preview (built with -DVORNTEXT_FUZZ=ON and clang).
#include "fuzz/PreviewFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorntext::FuzzPreview(data, size);
  return 0;
}
