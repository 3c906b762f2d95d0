// Golden macros: every job in tests/golden is run through the binary in a folder of
// its own, with VORNTEXT_BOUND as the folder's file of that name holds it (unset where
// it has none), and the macro must equal expected.mac byte for byte. The bytes pin
// Debian bookworm's fonts and Open CASCADE 7.6.3 (see golden/README.md).
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

class GoldenMacro : public testing::TestWithParam<const char*> {};

TEST_P(GoldenMacro, MatchesByteForByte) {
  const std::string source = std::string(test::kTestData) + "/golden/" + GetParam();
  test::ScratchFolder work;
  test::WriteBytes(work.File("VornText.dat"), test::ReadBytes(source + "/VornText.dat"));
  const std::string bound = test::ReadBytes(source + "/VORNTEXT_BOUND");
  const test::ScopedVariable setting("VORNTEXT_BOUND",
                                     bound.empty() ? std::nullopt : std::optional<std::string>(bound));
  const test::RunResult run = test::RunVorntext(work.path);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string expected = test::ReadBytes(source + "/expected.mac");
  ASSERT_FALSE(expected.empty());
  const std::string written = test::ReadBytes(work.File("VornText.mac"));
  if (written != expected) {
    const std::vector<std::string> a = test::MacroLines(written), b = test::MacroLines(expected);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    FAIL() << "first difference at line " << i + 1 << ":\n  written:  " << (i < a.size() ? a[i] : "(end)")
           << "\n  expected: " << (i < b.size() ? b[i] : "(end)");
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, GoldenMacro,
                         testing::Values("single-ab8", "single-gb2312", "single-utf8-mark", "single-cff", "single-freeserif",
                                         "batch-mixed", "batch-bound"));

}  // namespace
}  // namespace vorntext
