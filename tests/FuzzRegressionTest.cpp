// Every input the job reader's fuzzer ever found a fault with (tests/fuzz/regressions)
// and its seed corpus, run through the fuzz target in the ordinary build.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fuzz/JobReaderFuzzTarget.h"

namespace vorntext {
namespace {

TEST(FuzzRegression, SeedsAndFoundInputsPassTheTarget) {
  int inputs = 0;
  for (const char* folder : {"fuzz/regressions", "fuzz/corpus"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VORNTEXT_TEST_DATA) + "/" + folder)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      FuzzJobReader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++inputs;
    }
  }
  EXPECT_GE(inputs, 8);
}

}  // namespace
}  // namespace vorntext
