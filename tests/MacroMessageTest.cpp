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
       test::TextBatchJob({"DejaVu Sans", "0", "0.5", true}, {{"AB"}, {"A\xF0\x93\x80\x80"}}), 1,
       "item 2 \"A\xF0\x93\x80\x80\": no installed font has U+13000",
       "item 2: no installed font has U+13000 (neither \"DejaVu Sans\" nor a fallback font); the font's "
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
      for (const std::string& warning : text.text.macroWarnings) shown.push_back(warning);
    }
    ASSERT_EQ(shown.size(), 1u) << run.macro;
    const std::vector<std::string>& at = reading.model.texts[c.text].text.macroWarnings;
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].substr(0, c.macro.size()), c.macro);
  }
}

}  // namespace
}  // namespace vorntext
