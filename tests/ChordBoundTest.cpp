// The chord bound, as kept without the setting and with a plant's own
// (VORNTEXT_BOUND): the values read, a value that is none warned about and run as
// without it, and every glyph kept within the bound of its font's outline both ways, at
// fewer vertices for a larger bound, straight pieces as one chord.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/JobRun.h"
#include "judge/LetteringJudge.h"
#include "glyphs/ChordBound.h"
#include "preview/MacroReader.h"
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

// What docs/macro.md states of the sampling without the setting: every chord within
// 1.04 bounds of the font's own curve.
constexpr double kUnsetBoundShare = 1.04;

TEST(ChordBound, ValuesAreAPercentFromAHundredthToFive) {
  const struct {
    const char* value;
    std::optional<double> percent;
  } cases[] = {
      {"0.2", 0.2}, {"0.2%", 0.2}, {"5", 5.0}, {"0.01", 0.01}, {"1e-1", 0.1},      {"abc", std::nullopt},
      {"0", std::nullopt}, {"5.1", std::nullopt}, {"0.005", std::nullopt}, {"-1", std::nullopt},
      {" 0.2", std::nullopt}, {"0.2 %", std::nullopt}, {"%", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"0.2%%", std::nullopt}, {"2,5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string warning;
    const ChordBound bound = ReadChordBound(c.value, warning);
    EXPECT_EQ(bound.percent, c.percent);
    if (c.percent) {
      EXPECT_TRUE(warning.empty());
    } else {
      EXPECT_EQ(warning.rfind("VORNTEXT_BOUND \"", 0), 0u) << warning;
      EXPECT_NE(warning.find("no number of percent from 0.01 to 5"), std::string::npos) << warning;
    }
  }
  std::string warning;
  EXPECT_FALSE(ReadChordBound("", warning).percent);
  EXPECT_TRUE(warning.empty());
  // The likely slip, said where the value's form tells it.
  const struct {
    const char* value;
    const char* why;
  } slips[] = {
      {"0.2 ", "(it ends in a blank: set \"VORNTEXT_BOUND=0.2\" keeps none)"},
      {" 0.2", "(it begins with a blank)"},
      {"0,2", "(a decimal point is written \".\", not \",\")"},
  };
  for (const auto& slip : slips) {
    EXPECT_FALSE(ReadChordBound(slip.value, warning).percent);
    EXPECT_EQ(warning, std::string("VORNTEXT_BOUND \"") + slip.value + "\" is no number of percent from 0.01 to 5 " +
                           slip.why + ": the texts are sampled as without it");
  }
}

// The macro of a run with a value that is none: the warning for PDMS, and but for it
// the macro of a run without the setting.
TEST(ChordBound, AValueThatIsNoneIsWarnedAndTheRunSamplesAsWithoutIt) {
  const std::string job = test::SingleTextJob({}, "O0");
  const std::string plain = test::PlainRunMacro(job);
  // Each value as the console shows it and as the macro's message writes it: a
  // character outside printable ASCII as itself, and as its code point.
  const struct {
    const char* value;
    const char* console;
    const char* macro;
  } values[] = {
      {"abc", "\"abc\"", "\"abc\""},
      {"9", "\"9\"", "\"9\""},
      {"0.2 %", "\"0.2 %\"", "\"0.2 %\""},
      {"\uFF15", "\"\uFF15\"", "\"<U+FF15>\""},
      {"0.2\uFF05", "\"0.2\uFF05\"", "\"0.2<U+FF05>\""},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.value);
    const test::ScopedVariable setting("VORNTEXT_BOUND", v.value);
    const test::JobRun run = test::RunJob(job);
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    // Windows' console takes its own code page: only ASCII is compared there.
    if (test::kPosix || std::string(v.console) == v.macro) {
      EXPECT_NE(run.run.output.find(std::string("[warning] VORNTEXT_BOUND ") + v.console + " is no number"),
                std::string::npos)
          << run.run.output;
    }
    std::vector<std::string> lines = test::MacroLines(run.macro);
    const auto warning = std::find_if(lines.begin(), lines.end(), [&v](const std::string& line) {
      return line.rfind(std::string("$p Warning: VORNTEXT_BOUND ") + v.macro + " is no number", 0) == 0;
    });
    ASSERT_NE(warning, lines.end()) << run.macro;
    lines.erase(warning);
    EXPECT_EQ(lines, test::MacroLines(plain));
  }
}

// Judged against the fonts themselves: the worst chord both ways within the bound, no
// glyph visibly wrong where the bound is below what shows, fewer vertices for a larger
// bound and than without the setting.
TEST(ChordBound, EveryGlyphKeepsWithinTheBoundBothWaysAtFewerVertices) {
  const std::string folder = test::FontFolder();
  const struct {
    test::JudgedFont font;
    const char* characters;
  } fonts[] = {
      {{"DejaVu Sans", folder + "truetype/dejavu/DejaVuSans.ttf", 0}, "OS@gHI\u00C7"},
      {{"WenQuanYi Micro Hei", folder + "truetype/wqy/wqy-microhei.ttc", 0}, "\u25CB\u6C38\u56DE\u8D5B"},
  };
  for (const auto& f : fonts) {
    if (!test::FileExists(f.font.file)) continue;
    const std::vector<char32_t> characters = test::Characters(f.characters);
    for (const double height : {20.0, 1000.0}) {
      std::size_t unset = 0;
      {
        const test::ScopedVariable none("VORNTEXT_BOUND", std::nullopt);
        unset = test::JudgeLettering(f.font, height, characters).vertices;
      }
      std::size_t previous = 0;
      for (const char* percent : {"0.05", "0.2", "1", "5"}) {
        SCOPED_TRACE(f.font.family + " at " + std::to_string(height) + ", " + percent + " %");
        const test::ScopedVariable setting("VORNTEXT_BOUND", percent);
        const test::LetteringRun run = test::JudgeLettering(f.font, height, characters);
        ASSERT_EQ(run.run.status, 0) << run.run.output;
        const double bound = height * std::stod(percent) / 100.0;
        for (const test::GlyphJudgement& glyph : run.glyphs) {
          EXPECT_FALSE(glyph.failed || glyph.warned) << Utf8Of(glyph.character);
          EXPECT_LE(glyph.worstChord, bound * 1.001 + 1e-5) << Utf8Of(glyph.character);
          if (std::stod(percent) <= 0.2) {
            EXPECT_FALSE(glyph.VisiblyWrong()) << Utf8Of(glyph.character);
          }
        }
        if (previous != 0) {
          EXPECT_LT(run.vertices, previous);
        }
        if (std::string(percent) == "1") {
          EXPECT_LT(run.vertices, unset);
        }
        previous = run.vertices;
      }
    }
  }
}

// Without the setting, against the fonts' own curves: every chord within the stated
// share of the bound (docs/macro.md), at the heights where 1 % of the height binds (5,
// 20) and where one unit does (1,000). The glyphs are those that come closest.
TEST(ChordBound, UnsetEveryChordKeepsWithinTheStatedShareOfTheBound) {
  const struct {
    const char* family;
    const char* file;  // and face, under Wine
    long faceIndex;
    const char* characters;
    bool underWine;  // among the fonts the Windows tests see
  } fonts[] = {
      {"DejaVu Sans", "truetype/dejavu/DejaVuSans.ttf", 0, "oO@", true},
      {"Noto Sans CJK SC", "opentype/noto/NotoSansCJK-Regular.ttc", 2, "O\u2460", false},
      {"AR PL UKai CN", "truetype/arphic/ukai.ttc", 0, "@\u2460", true},
  };
  const test::ScopedVariable none("VORNTEXT_BOUND", std::nullopt);
  int judged = 0;
  for (const auto& f : fonts) {
    const std::optional<test::JudgedFont> font = test::JudgedFamily(f.family, f.file, f.faceIndex);
    if (!font || (!test::kPosix && !f.underWine)) continue;
    ++judged;
    const std::vector<char32_t> characters = test::Characters(f.characters);
    for (const double height : {5.0, 20.0, 1000.0}) {
      SCOPED_TRACE(font->family + " at " + std::to_string(height));
      const test::LetteringRun run = test::JudgeLettering(*font, height, characters);
      ASSERT_EQ(run.run.status, 0) << run.run.output;
      const double bound = std::min(0.01 * height, 1.0);
      for (const test::GlyphJudgement& glyph : run.glyphs) {
        EXPECT_LE(glyph.worstChord, kUnsetBoundShare * bound) << Utf8Of(glyph.character);
      }
    }
  }
  EXPECT_GT(judged, 0);
}

// H, I and L of straight strokes: each loop its corners alone.
TEST(ChordBound, AStraightPieceOfTheOutlineIsOneChord) {
  const auto write = [](const std::string& path) {
    WriteJobMacro(test::SingleTextRecord("HIL", TextEncoding::kCodePage936, "DejaVu Sans", 100), path,
                  RunSettings{ChordBound{0.2}, {}});
  };
  const preview::MacroReading reading = preview::ReadMacro(test::MacroBytes(write));
  ASSERT_EQ(reading.model.texts.size(), 1u);
  std::vector<std::size_t> corners;
  for (const TextFace& face : reading.model.texts[0].text.faces) {
    for (const TextLoop& loop : face.loops) corners.push_back(loop.points.size() - 1);  // less the closing point
  }
  EXPECT_EQ(corners, (std::vector<std::size_t>{12, 4, 6}));
}

}  // namespace
}  // namespace vorntext
