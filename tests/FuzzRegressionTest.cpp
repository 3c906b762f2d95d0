// Every input that a fuzzer ever found a fault with (tests/fuzz/*-regressions) and the
// seed corpora, run through the fuzz targets in every build.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "fuzz/JobReaderFuzzTarget.h"
#include "fuzz/PreviewFuzzTarget.h"
#include "fuzz/TextPathFuzzTarget.h"

namespace vorntext {
namespace {

// Hands each file directly inside the folder, subfolders left out, to the target and returns how
// many it ran, so that a caller can tell an emptied folder from a passing one. A missing folder
// throws, which fails the test.
int RunFolder(const std::string& folder, const std::function<void(const std::uint8_t*, std::size_t)>& target) {
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(test::kTestData) + "/fuzz/" + folder)) {
    // Notes in .md files are neither run nor counted.
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = test::ReadBytes(entry.path().string());
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++inputs;
  }
  return inputs;
}

TEST(FuzzRegression, JobReaderSeedsAndFoundInputsPassTheTarget) {
  // The minimum is for both folders together: 2 found inputs and 7 seeds would do. Adding inputs
  // needs no change here; removing some may.
  EXPECT_GE(RunFolder("job-regressions", FuzzJobReader) + RunFolder("job-corpus", FuzzJobReader), 9);
}

TEST(FuzzRegression, TextPathSeedsAndFoundInputsPassTheTarget) {
  EXPECT_GE(RunFolder("text-regressions", FuzzTextPath) + RunFolder("text-corpus", FuzzTextPath), 12);
}

TEST(FuzzRegression, PreviewSeedsAndFoundInputsPassTheTarget) {
  EXPECT_GE(RunFolder("preview-regressions", FuzzPreview) + RunFolder("preview-corpus", FuzzPreview), 4);
}

}  // namespace
}  // namespace vorntext
