// Texts that end in an incomplete sequence, run through the binary under valgrind's
// memcheck: nothing may read past the end of a text. The kernel's conversions walk a
// sequence to the length its lead byte announces, so the decoder hands them only
// whole, valid sequences; memcheck reported invalid reads in the kernel's GB
// conversion and its UTF-8 iterator when they were given the raw bytes.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

const std::string kMemcheck = "valgrind -q --error-exitcode=99 --leak-check=no";

std::string Batch(bool utf8, const std::vector<std::string>& texts) {
  std::vector<test::JobItem> items;
  for (const std::string& text : texts) items.push_back({text});
  return test::TextBatchJob({"DejaVu Sans", "10", "0.5", utf8}, items);
}

TEST(Memcheck, IncompleteLastSequencesAreNeverReadPast) {
  if (test::RunCommand("valgrind --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "valgrind is not installed";
  const std::string jobs[] = {
      Batch(false, {"\xB0", "A\xB0", "\xB0\xA1\xB0"}),
      Batch(true, {"\xE5", "A\xE5\x95", "\xF0\x9F", "\xFC"}),
  };
  for (const std::string& job : jobs) {
    test::ScratchFolder work;
    test::WriteBytes(work.File("VornText.dat"), job);
    const test::RunResult run = test::RunVorntext(work.path, kMemcheck);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Invalid read"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace vorntext
