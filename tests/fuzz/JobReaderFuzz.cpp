// libFuzzer entry for the job reader (built with -DVORNTEXT_FUZZ=ON and clang).
#include "fuzz/JobReaderFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorntext::FuzzJobReader(data, size);
  return 0;
}
