// What the designer sees in PDMS: every warning of a run stands in the macro as a
// "$p Warning: " line before its text's lines, and reads the same in any code page
// (printable ASCII, no command character). A refused job's macro is the fault table's
// (FaultTableTest.cpp): each of its rows reads the error back from the macro.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "macro/MacroMessage.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

TEST(MacroMessage, CommandCharactersAndAllButPrintableAsciiAreCodePoints) {
  const struct {
    std::string words;
    std::string shown;
  } cases[] = {
      {"font \"DejaVu Sans\" is not installed", "font \"DejaVu Sans\" is not installed"},
      {"cost $5 $M/x", "cost <U+0024>5 <U+0024>M/x"},
      {"tab\there, line\r\nend, DEL\x7F", "tab<U+0009>here, line<U+000D><U+000A>end, DEL<U+007F>"},
      {"\xE5\xBC\xA0\xE5\xB7\xA5 caf\xC3\xA9", "<U+5F20><U+5DE5> caf<U+00E9>"},
      {"bad \xFF\xB0 bytes", "bad <U+FFFD><U+FFFD> bytes"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MacroMessageText(c.words), c.shown) << c.words;
}

// Each warning of the console, run end to end, and the same warning read back from
// the macro with the preview's reader, at its text.
TEST(MacroMessage, EveryWarningStandsInTheMacroAtItsText) {
  const struct {
    const char* name;
    std::string job;
    std::size_t text;  // the warned text, 0-based
    std::string console;  // part of the console's warning line
    std::string macro;  // the warning as the macro holds it
  } cases[] = {
      {"font not installed, in the job's code page",
       test::TextBatchJob({"No Such Font$\xD5\xC5"}, {{"A"}, {"B"}}), 0, "is not installed; \"",
       "font \"No Such Font<U+0024><U+5F20>\" is not installed; \""},
      {"a character no font has",
       test::TextBatchJob({"DejaVu Sans", "0", "0.5", true}, {{"AB"}, {"A\xF0\xAF\xA8\xA0"}}), 1,
       "item 2 \"A\xF0\xAF\xA8\xA0\": no installed font has U+2FA20",
       "item 2: no installed font has U+2FA20 (neither \"DejaVu Sans\" nor a fallback font); the font's "
       "missing-glyph box is built instead"},
      {"bytes that are no character", test::TextBatchJob({}, {{"A"}, {"AB\xB0"}}), 1,
       "bytes that are no code page 936 character", "item 2: bytes that are no code page 936 character are built as "
                                                    "U+FFFD: B0 at offset 2"},
      {"a loop that is no polygon even sampled finer or from its contours (a hole of A at a height of 0.00002, "
       "where rounding to the written unit puts it on its outer loop)",
       test::TextBatchJob({}, {{"A"}, {"A", "0 0 0", "1 0 0", "0.00002"}}), 1, "left out what is no polygon",
       "item 2: left out what is no polygon even when sampled finer: a hole of U+0041"},
      {"no face at all (a height too small for the font), the single text",
       test::SingleTextJob({"DejaVu Sans", "-10"}, "A"), 0, "gave no glyph face",
       "text: \"DejaVu Sans\" gave no glyph face for it (a height too small for the font, or a damaged font file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::JobRun run = test::RunJob(c.job);
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_NE(run.run.output.find(c.console), std::string::npos) << run.run.output;
    const preview::MacroReading reading = preview::ReadMacro(run.macro);
    EXPECT_TRUE(reading.faults.empty()) << reading.faults.front().what;
    ASSERT_GT(reading.model.texts.size(), c.text);
    std::vector<std::string> shown;
    for (const preview::ReadText& text : reading.model.texts) {
      for (const TextWarning& warning : text.text.warnings) shown.push_back(warning.macro);
    }
    ASSERT_EQ(shown.size(), 1u) << run.macro;
    const std::vector<TextWarning>& at = reading.model.texts[c.text].text.warnings;
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].macro.substr(0, c.macro.size()), c.macro);
  }
}

// Texts and names from outside that PDMS would misread or that would bury the macro:
// each row a job, what its macro must hold and what it must not. No line of any of
// these macros is longer than a few hundred bytes, whatever the job holds.
TEST(MacroMessage, HostileTextsAreToldAndActOnNoLine) {
  // A UTF-16 job whose text holds a lone surrogate: the same bytes the UTF-8 path warns of.
  std::string loneSurrogate = test::Utf16Of("x\nDejaVu Sans\n10\n0.5\n1\nA", false);
  loneSurrogate += std::string("\x00\xD8", 2) + test::Utf16Of("B\n", false).substr(2);
  const struct {
    const char* name;
    std::string job;
    std::string holds;  // a line that the macro holds
    std::string holdsNot;  // a part of no line of it ("" when none)
  } rows[] = {
      {"4,096 bad bytes are named by the first few", test::TextBatchJob({}, {{std::string(4096, '\xFF')}}),
       "$p Warning: item 1: bytes that are no code page 936 character are built as U+FFFD: FF at offset 0, FF at "
       "offset 1, FF at offset 2, FF at offset 3, FF at offset 4, FF at offset 5, FF at offset 6, FF at offset 7, "
       "and 4088 more",
       ""},
      {"a font name of 4,000 characters is cut", test::SingleTextJob({std::string(4000, 'Q')}, "A"),
       "$p Warning: font \"" + std::string(100, 'Q') + "...\" is not installed; \"", std::string(101, 'Q')},
      {"a $ in the echo is the macro language's own $$, also at the line's end",
       test::SingleTextJob({}, "Price $M/x $!v $"), "$p Build text: Price $$M/x $$!v $$", "Price $M"},
      {"a C1 control is a blank in the echo, draws nothing and is no warning",
       test::SingleTextJob({"DejaVu Sans", "10", "0.5", true}, "A\xC2\x85NEW \xC2\x9B" "2J SITE"),
       "$p Build text: A NEW  2J SITE", "$p Warning"},
      {"the line and paragraph separators are blanks in the echo",
       test::SingleTextJob({"DejaVu Sans", "10", "0.5", true}, "A\xE2\x80\xA8" "B\xE2\x80\xA9" "C"),
       "$p Build text: A B C", "\xE2\x80\xA8"},
      {"a lone lead byte before a $ is a ? in the echo", test::SingleTextJob({}, "A\x81$M/x.mac \x81$"),
       "$p Build text: A?$$M/x.mac ?$$", "\x81"},
      {"a four-byte character without the mark is UTF-8", test::SingleTextJob({}, "P-1 \xF0\x9D\x90\x80"),
       "\xEF\xBB\xBF", "\xE9\xA5\xBE"},
      {"a lone surrogate in UTF-16 is warned of", loneSurrogate,
       "$p Warning: the job file's UTF-16 holds code units that are no character, built as U+FFFD: the lone "
       "surrogate D800 in line 6",
       ""},
      {"one GB2312 character that is also two-byte UTF-8 is no warning", test::SingleTextJob({}, "\xD6\xB1"),
       "$p Build text: \xD6\xB1", "$p Warning"},
      {"UTF-8 that reads as labels and as no GB2312 is warned of", test::SingleTextJob({}, "\xC3\x98" "50"),
       "$p Warning: the job file reads as UTF-8 without its byte-order mark, but its texts are read as code page "
       "936; save it as \"UTF-8 with BOM\" if they are UTF-8",
       ""},
      {"a UTF-8 label in a code page 936 job is read as UTF-8 and warned of",
       test::TextBatchJob({"\xCB\xCE\xCC\xE5"}, {{"\xE4\xB8\xAD\xE6\x96\x87"}, {"\xD6\xD0"}}),
       "$p Warning: item 1: read as UTF-8, as its bytes are, though the rest of the job file is code page 936; save "
       "VornText.dat as \"UTF-8 with BOM\" so that all its lines are read alike",
       "item 2: read as UTF-8"},
      {"a private-use character is never another font's glyph", test::SingleTextJob({"SimSun"}, "A\xAA\xA1"),
       "$p Warning: text: U+E000 is private-use, which only the job's font can draw, and \"SimSun\" has none; the "
       "font's missing-glyph box is built instead",
       "no installed font has U+E000"},
      {"a character that draws nothing and that no font has is neither a box nor a warning",
       test::SingleTextJob({"DejaVu Sans", "10", "0.5", true}, "A\xE1\xA0\x8E" "B"), "$p Build text: A\xE1\xA0\x8E" "B",
       "$p Warning"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const test::JobRun run = test::RunJob(row.job);
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    const std::vector<std::string> lines = test::MacroLines(run.macro);
    bool held = false;
    for (const std::string& line : lines) {
      held = held || line.find(row.holds) != std::string::npos;
      EXPECT_LE(line.size(), 1000u) << line.substr(0, 200);
      if (!row.holdsNot.empty()) {
        EXPECT_EQ(line.find(row.holdsNot), std::string::npos) << line;
      }
    }
    EXPECT_TRUE(held) << run.macro.substr(0, 2000);
    EXPECT_TRUE(preview::ReadMacro(run.macro).faults.empty());
  }
}

}  // namespace
}  // namespace vorntext
