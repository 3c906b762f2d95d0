// The same job gives the same bytes every time: glyphs of several faces (Chinese
// characters, "i", ":", "%", "=") are written in a stable order, within one process
// and across runs of the binary, and so are glyphs on each way through the build: the
// kernel's faces, faces sampled finer, faces made from the font's contours, and a
// glyph whose contours cross so that the kernel's faces hang on the order it meets
// them in (檀 in AR PL UKai CN, which came out two ways in separate runs).
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/JobRun.h"

namespace vorntext {
namespace {

// UTF-8 texts, each one batch item, in the font, at the height.
struct Glyphs {
  const char* font;
  const char* path;  // which way through the build they take
  std::vector<std::pair<std::string, std::string>> texts;  // text, height
};
const Glyphs kGlyphs[] = {
    {"WenQuanYi Micro Hei", "kernel faces, one sampled finer, one made from contours",
     {{"\u4E2D\u6587\u7BA1\u9053", "10"}, {"\u7B56", "100"}, {"\u7737", "100"}, {"i:%=", "5"}}},
    {"AR PL UKai CN", "faces hanging on the kernel's order, sampled finer, made from contours",
     {{"\u6A80", "100"}, {"\u6A80", "20"}, {"\u304B", "20"}, {"\u998B", "100"}}},
};

std::string JobOf(const Glyphs& glyphs) {
  std::vector<test::JobItem> items;
  for (const auto& [text, height] : glyphs.texts) items.push_back({text, "0 0 0", "0 -1 0", height});
  test::JobHead head;
  head.font = glyphs.font;
  head.utf8 = true;
  return test::TextBatchJob(head, items);
}

TEST(Determinism, RepeatedWritesInOneProcessAreIdentical) {
  for (const auto& [text, font] : {std::pair<std::string, std::string>{"\xD6\xD0\xCE\xC4\xB9\xDC\xB5\xC0", "WenQuanYi Micro Hei"},
                                   {"i:%=;!?j", "DejaVu Sans"}}) {
    const auto write = [&, &text = text, &font = font](const std::string& path) {
      WriteJobMacro(test::SingleTextRecord(text, TextEncoding::kCodePage936, font), path);
    };
    const std::string first = test::MacroBytes(write);
    for (int run = 0; run < 6; ++run) ASSERT_EQ(test::MacroBytes(write), first) << text << ", write " << run + 2;
  }
  for (const Glyphs& glyphs : kGlyphs) {
    SCOPED_TRACE(glyphs.path);
    std::vector<TextItem> items;
    for (const auto& [text, height] : glyphs.texts) items.push_back({text, {0, 0, 0}, {0, 1, 0}, 0.0, std::stod(height)});
    const auto write = [&](const std::string& path) {
      WriteJobMacro(test::BatchRecord(items, TextEncoding::kUtf8, glyphs.font), path);
    };
    const std::string first = test::MacroBytes(write);
    for (int run = 0; run < 6; ++run) ASSERT_EQ(test::MacroBytes(write), first) << "write " << run + 2;
  }
}

// In work folders of other names: the names' lengths move what the process holds.
TEST(Determinism, SeparateRunsOfTheBinaryAreIdentical) {
  std::vector<std::string> jobs = {
      test::TextBatchJob({"WenQuanYi Micro Hei"},
                         {{"\xB9\xDC\xB5\xC0", "0 0 0", "-1 0 0"}, {"i:%=", "0 0 0", "0 -1 0", "5"}})};
  for (const Glyphs& glyphs : kGlyphs) jobs.push_back(JobOf(glyphs));
  for (const std::string& job : jobs) {
    std::string first;
    for (int run = 0; run < 8; ++run) {
      test::ScratchFolder scratch;
      const std::string folder = scratch.File(std::string(static_cast<std::size_t>(1 + 7 * run), 'w'));
      ASSERT_TRUE(test::MakeFolder(folder));
      test::WriteBytes(folder + test::Separator() + "VornText.dat", job);
      ASSERT_EQ(test::RunVorntext(folder).status, 0);
      const std::string bytes = test::ReadBytes(folder + test::Separator() + "VornText.mac");
      if (run == 0) first = bytes;
      ASSERT_EQ(bytes, first) << "run " << run + 1 << " of\n" << job;
    }
  }
}

}  // namespace
}  // namespace vorntext
