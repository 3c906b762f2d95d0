// The same job gives the same bytes every time: glyphs of several faces (Chinese
// characters, "i", ":", "%", "=") are written in a stable order, within one process
// and across runs of the binary.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/JobRun.h"

namespace vorntext {
namespace {

TEST(Determinism, RepeatedWritesInOneProcessAreIdentical) {
  for (const auto& [text, font] : {std::pair<std::string, std::string>{"\xD6\xD0\xCE\xC4\xB9\xDC\xB5\xC0", "WenQuanYi Micro Hei"},
                                   {"i:%=;!?j", "DejaVu Sans"}}) {
    const auto write = [&, &text = text, &font = font](const std::string& path) {
      WriteJobMacro(test::SingleTextRecord(text, TextEncoding::kCodePage936, font), path);
    };
    const std::string first = test::MacroBytes(write);
    for (int run = 0; run < 6; ++run) ASSERT_EQ(test::MacroBytes(write), first) << text << ", write " << run + 2;
  }
}

TEST(Determinism, SeparateRunsOfTheBinaryAreIdentical) {
  test::ScratchFolder work;
  test::WriteBytes(work.File("VornText.dat"),
                   test::TextBatchJob({"WenQuanYi Micro Hei"}, {{"\xB9\xDC\xB5\xC0", "0 0 0", "-1 0 0"},
                                                                {"i:%=", "0 0 0", "0 -1 0", "5"}}));
  std::string first;
  for (int run = 0; run < 4; ++run) {
    ASSERT_EQ(test::RunVorntext(work.path).status, 0);
    const std::string bytes = test::ReadBytes(work.File("VornText.mac"));
    if (run == 0) first = bytes;
    ASSERT_EQ(bytes, first) << "run " << run + 1;
  }
}

}  // namespace
}  // namespace vorntext
