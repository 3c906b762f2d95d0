// Job texts end to end through the binary: a text in code page 936 (as a Chinese
// Windows writes it) builds exactly what the same text in UTF-8 with the mark builds;
// a bad byte sequence builds one U+FFFD, costs no other character, and is named in one
// warning line per text with its offset; the run still ends with status 0.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

const std::string kMark = "\xEF\xBB\xBF";

std::string SingleJob(bool utf8, const std::string& text) {
  return test::SingleTextJob({"WenQuanYi Micro Hei", "10", "0.5", utf8}, text);
}

std::string BatchJob(bool utf8, const std::vector<std::string>& texts) {
  std::vector<test::JobItem> items;
  for (const std::string& text : texts) items.push_back({text});
  return test::TextBatchJob({"WenQuanYi Micro Hei", "10", "0.5", utf8}, items);
}

// The single-text macro's lines without the mark and the echo line: what was built.
std::vector<std::string> BuiltLines(const std::string& macro) {
  std::vector<std::string> lines = test::MacroLines(macro.compare(0, 3, kMark) == 0 ? macro.substr(3) : macro);
  EXPECT_GT(lines.size(), 4u);
  if (lines.size() > 3) lines.erase(lines.begin() + 3);
  return lines;
}

TEST(JobTextBytes, CodePage936TextsBuildWhatTheirUtf8FormBuilds) {
  struct Text {
    const char* name;
    std::string cp936, utf8;
  };
  const Text texts[] = {
      {"names with characters GB2312 lacks", "\xD6\xEC\xE9\x46\xBB\xF9\x20\xD5\xC5\x86\xB4\x20\xCD\xF5\x88\xD2",
       "\xE6\x9C\xB1\xE9\x95\x95\xE5\x9F\xBA\x20\xE5\xBC\xA0\xE5\x96\x86\x20\xE7\x8E\x8B\xE5\xA0\x83"},
      {"more such names", "\xAC\x42\xAC\x75\x95\x4E", "\xE7\x8F\xBA\xE7\x91\x84\xE6\x98\x87"},
      {"a traditional pair", "\xE9\x54\xE9\x79", "\xE9\x96\x80\xE9\x96\xA5"},
      {"ASCII mixed in", "P-101 \xB7\xA7\xC3\xC5 DN50", "P-101 \xE9\x98\x80\xE9\x97\xA8 DN50"},
      {"a GB2312 text", "\xD6\xD0\xCE\xC4\xD7\xD6", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"},
  };
  for (const Text& text : texts) {
    SCOPED_TRACE(text.name);
    const test::JobRun cp936 = test::RunJob(SingleJob(false, text.cp936));
    const test::JobRun utf8 = test::RunJob(SingleJob(true, text.utf8));
    EXPECT_EQ(cp936.run.status, 0);
    EXPECT_EQ(cp936.run.output, "");  // no character is missing, nothing was bad
    EXPECT_EQ(utf8.run.output, "");
    EXPECT_EQ(BuiltLines(cp936.macro), BuiltLines(utf8.macro));
    // The echo keeps the bytes as read: PDMS reads it in its own code page.
    EXPECT_EQ(test::MacroLines(cp936.macro)[3], "$p Build text: " + text.cp936);
  }
}

// Notepad's "UTF-8" (no mark) and "Unicode" (UTF-16): the same macro, byte for byte,
// as the job saved as "UTF-8 with BOM".
TEST(JobTextBytes, JobsSavedWithoutTheMarkOrAsUtf16BuildTheMarkedJobsMacro) {
  // 泵房出口 P-101; 张工 泵P-101
  for (const std::string text : {"\xE6\xB3\xB5\xE6\x88\xBF\xE5\x87\xBA\xE5\x8F\xA3 P-101",
                                 "\xE5\xBC\xA0\xE5\xB7\xA5 \xE6\xB3\xB5P-101"}) {
    SCOPED_TRACE(text);
    const std::string marked = SingleJob(true, text);
    const test::JobRun reference = test::RunJob(marked);
    ASSERT_EQ(reference.run.status, 0);
    const std::string saved[] = {marked.substr(kMark.size()), test::Utf16Of(marked.substr(kMark.size()), false),
                                 test::Utf16Of(marked.substr(kMark.size()), true)};
    for (const std::string& job : saved) {
      const test::JobRun run = test::RunJob(job);
      EXPECT_EQ(run.run.status, 0);
      EXPECT_EQ(run.run.output, reference.run.output);
      EXPECT_TRUE(run.macro == reference.macro);
    }
  }
}

TEST(JobTextBytes, BadSequencesBuildOneReplacementEachAndAreNamed) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Bad {
    const char* name;
    bool utf8;
    std::string text;
    std::string asUtf8;  // what it builds, written as valid UTF-8
    std::string warned;
  };
  const Bad cases[] = {
      {"a lone lead byte at the end", false, "AB\xB0", "AB" + fffd, "B0 at offset 2"},
      // Letters are trail bytes in code page 936 (B0 42 is one character); a space is none.
      {"a lead byte before a space", false, "A\xB0 \xD6\xD0", "A" + fffd + " \xE4\xB8\xAD", "B0 at offset 1"},
      {"a lead byte before an ASCII letter", true, "A\xE5" "B", "A" + fffd + "B", "E5 at offset 1"},
      {"0xFF twice in code page 936", false, "A\xFF\xFF" "B", "A" + fffd + fffd + "B",
       "FF at offset 1, FF at offset 2"},
      {"0xFF twice in UTF-8", true, "A\xFF\xFF" "B", "A" + fffd + fffd + "B", "FF at offset 1, FF at offset 2"},
      {"an overlong CR", true, "A\xC0\x8D" "B", "A" + fffd + fffd + "B", "C0 at offset 1, 8D at offset 2"},
      {"a cut sequence", true, "\xE5\x95" "A\xE5\x95\x8A", fffd + "A\xE5\x95\x8A", "E5 95 at offset 0"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    const test::JobRun bad = test::RunJob(BatchJob(c.utf8, {"X1", c.text, "X3"}));
    const test::JobRun good = test::RunJob(BatchJob(true, {"X1", c.asUtf8, "X3"}));
    EXPECT_EQ(bad.run.status, 0);
    const std::string encoding = c.utf8 ? "UTF-8" : "code page 936";
    // The same lettering; PDMS shows the warning before the item's lines.
    const std::string shown = "$p Warning: item 2: bytes that are no " + encoding +
                              " character are built as U+FFFD: " + c.warned + "\r\n";
    std::string lettering = bad.macro;
    const std::size_t at = lettering.find(shown);
    ASSERT_NE(at, std::string::npos) << "no warning for PDMS";
    EXPECT_TRUE(lettering.erase(at, shown.size()) == good.macro);
    const std::string warning = "[warning] item 2 \"" + c.asUtf8 + "\": bytes that are no " + encoding +
                                " character are built as U+FFFD: " + c.warned;
    int warnings = 0;
    for (const std::string& line : test::OutputLines(bad.run.output)) warnings += line.find("[warning]") != std::string::npos;
    EXPECT_EQ(warnings, 1) << bad.run.output;
    EXPECT_NE(bad.run.output.find(warning), std::string::npos) << bad.run.output;
  }
}

}  // namespace
}  // namespace vorntext
