// Characters a font lacks, end to end: Chinese in a font that lacks it (or in a font
// that is not installed) comes from the system's CJK font, exactly as if the job had
// named that font; any other character the job's font lacks from an installed font
// that has it, and a glyph the kernel cannot build from another font.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "fonts/CharacterFonts.h"
#include "fonts/FaceRegistration.h"
#include "model/LoopValidity.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

using preview::MacroReading;

// Where the system's fallback takes Chinese characters from, whatever fonts the machine
// has: fontconfig's choice for Simplified Chinese on Linux (WenQuanYi Micro Hei where
// it is the only Chinese font, Noto Sans CJK SC beside it); under Wine, where the
// Windows build is tested, DirectWrite's, as the program asks it, which takes one of
// the test fonts Wine shows to Windows programs (named as the kernel names it).
std::string SystemChineseFont() {
  if (test::kPosix) {
    return test::RunScript(".", "fc-match -f '%{family[0]}' ':lang=zh-cn:charset=4e2d'").output;
  }
  FontLookups lookups;
  const std::vector<FontFileFace> faces = SystemFacesWithCharacter(0x4E2D, lookups);  // 中
  if (faces.empty()) return "";
  const std::optional<FaceRegistration> family = ReadFaceRegistration(faces[0].path, faces[0].faceIndex, lookups);
  return family ? family->name.ToCString() : "";
}
const std::string kSystemChineseFont = SystemChineseFont();

struct Box {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};

Box BoxOf(const TextLoop& loop) {
  Box box;
  for (const LoopPoint& v : ReadBackPoints(loop.points)) {
    box.minX = std::min(box.minX, v.x), box.maxX = std::max(box.maxX, v.x);
    box.minY = std::min(box.minY, v.y), box.maxY = std::max(box.maxY, v.y);
  }
  return box;
}

double Area(const TextLoop& loop) {
  double twice = 0.0;
  const std::vector<LoopPoint> v = ReadBackPoints(loop.points);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % v.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2.0;
}

// Same faces, the same loops in each in the same roles, and loops that agree, after
// one translation of the whole run of faces, to within 1.5 units (text height 1000) in
// their extent and 1 % in their area.
void ExpectSameGlyphs(const std::vector<TextFace>& got, const std::vector<TextFace>& want) {
  ASSERT_EQ(got.size(), want.size());
  ASSERT_FALSE(want.empty());
  const Box g0 = BoxOf(got[0].loops.front()), w0 = BoxOf(want[0].loops.front());
  const double dx = w0.minX - g0.minX, dy = w0.minY - g0.minY;
  for (std::size_t f = 0; f < want.size(); ++f) {
    SCOPED_TRACE("face " + std::to_string(f + 1));
    ASSERT_EQ(got[f].loops.size(), want[f].loops.size());
    for (std::size_t i = 0; i < want[f].loops.size(); ++i) {
      SCOPED_TRACE("loop " + std::to_string(i + 1));
      const TextLoop& a = got[f].loops[i];
      const TextLoop& b = want[f].loops[i];
      EXPECT_EQ(a.role, b.role);
      const Box ba = BoxOf(a), bb = BoxOf(b);
      EXPECT_NEAR(ba.minX + dx, bb.minX, 1.5);
      EXPECT_NEAR(ba.maxX + dx, bb.maxX, 1.5);
      EXPECT_NEAR(ba.minY + dy, bb.minY, 1.5);
      EXPECT_NEAR(ba.maxY + dy, bb.maxY, 1.5);
      EXPECT_NEAR(Area(a), Area(b), 0.01 * Area(b));
    }
  }
}

struct FallbackCase {
  std::string name;
  bool utf8;
  std::string font;
  std::string text;
  std::size_t latinFaces;  // faces of the Latin letters before the Chinese ones
  std::string chinese;  // the Chinese characters alone, in the same encoding
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class ChineseInOtherFonts : public testing::TestWithParam<FallbackCase> {};

TEST_P(ChineseInOtherFonts, AreBuiltFromTheSystemsCjkFont) {
  const FallbackCase& c = GetParam();
  const test::BuiltFaces built = test::RunJobFaces(test::TallTextJob(c.utf8, c.font, c.text));
  ASSERT_EQ(built.run.status, 0) << built.run.output;
  // Under Wine the kernel has no CJK fallback font (Windows brings SimSun and others):
  // the Chinese comes from the kernel's stand-in for the font that is not installed,
  // the first CJK font it finds among those Wine takes from the host, or else from the
  // system's fallback.
  std::string cjkFont = kSystemChineseFont;
  const std::string standIn = "is not installed; \"";
  const std::size_t said = built.run.output.find(standIn);
  if (!test::kPosix && said != std::string::npos) {
    const std::size_t from = said + standIn.size();
    cjkFont = built.run.output.substr(from, built.run.output.find('"', from) - from);
  }
  const test::BuiltFaces reference = test::RunJobFaces(test::TallTextJob(c.utf8, cjkFont, c.chinese));
  ASSERT_GT(built.faces.size(), c.latinFaces);
  const std::vector<TextFace> chinese(built.faces.begin() + static_cast<std::ptrdiff_t>(c.latinFaces), built.faces.end());
  ExpectSameGlyphs(chinese, reference.faces);
  EXPECT_EQ(built.run.output.find("no installed font has"), std::string::npos) << built.run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ChineseInOtherFonts,
    testing::Values(
        // 中文字 in GB2312; 阀门 and 中文 in UTF-8
        FallbackCase{"Gb2312InArial", false, "Arial", "\xD6\xD0\xCE\xC4\xD7\xD6", 0, "\xD6\xD0\xCE\xC4\xD7\xD6"},
        FallbackCase{"Gb2312InSimSun", false, "SimSun", "\xD6\xD0\xCE\xC4\xD7\xD6", 0, "\xD6\xD0\xCE\xC4\xD7\xD6"},
        FallbackCase{"Utf8InMicrosoftYaHei", true, "Microsoft YaHei", "\xE9\x98\x80\xE9\x97\xA8", 0,
                     "\xE9\x98\x80\xE9\x97\xA8"},
        FallbackCase{"Utf8AfterLatinInDejaVuSans", true, "DejaVu Sans", "AB\xE4\xB8\xAD\xE6\x96\x87", 2,
                     "\xE4\xB8\xAD\xE6\x96\x87"}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

// A font set up from its file for a Latin text is set up anew through the kernel's
// font manager when a later text of the batch, at the same height, needs the fallback
// fonts: the Chinese characters come from the CJK font as in a text of their own.
TEST(ChineseInOtherFonts, AfterALatinTextOfTheSameFontAndHeight) {
  test::JobRun jobRun = test::RunJob(test::TextBatchJob(
      {"DejaVu Sans", "0", "1", true},
      {{"AB", "0 0 0", "1 0 0", "1000"}, {"AB\xE4\xB8\xAD\xE6\x96\x87", "0 0 0", "1 0 0", "1000"}}));
  ASSERT_EQ(jobRun.run.status, 0) << jobRun.run.output;
  const MacroReading reading = preview::ReadMacro(jobRun.macro);
  ASSERT_EQ(reading.model.texts.size(), 2u);
  const std::vector<TextFace>& faces = reading.model.texts[1].text.faces;
  ASSERT_GT(faces.size(), 2u);
  const test::BuiltFaces reference = test::RunJobFaces(test::TallTextJob(true, kSystemChineseFont, "\xE4\xB8\xAD\xE6\x96\x87"));
  ExpectSameGlyphs(std::vector<TextFace>(faces.begin() + 2, faces.end()), reference.faces);
}

// Characters that the job's font and the kernel's fallback font of their script both
// lack come from an installed font that has them, advanced as that font says: the text
// is built as if the job had named that font (in a line of the job's font's height).
struct BorrowedCase {
  std::string name;
  std::string font;
  std::string text;  // UTF-8
  std::string reference;  // the font that has every character of the text
};

void PrintTo(const BorrowedCase& c, std::ostream* out) { *out << c.name; }

class CharactersTheFontLacks : public testing::TestWithParam<BorrowedCase> {};

TEST_P(CharactersTheFontLacks, ComeFromAnInstalledFontThatHasThem) {
  const BorrowedCase& c = GetParam();
  const test::BuiltFaces built = test::RunJobFaces(test::TallTextJob(true, c.font, c.text));
  ASSERT_EQ(built.run.status, 0) << built.run.output;
  EXPECT_EQ(built.run.output.find("no installed font has"), std::string::npos) << built.run.output;
  const test::BuiltFaces reference = test::RunJobFaces(test::TallTextJob(true, c.reference, c.text));
  ExpectSameGlyphs(built.faces, reference.faces);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, CharactersTheFontLacks,
    testing::Values(
        // CJK punctuation, brackets, the ideographic space and full-width forms among
        // ideographs that the kernel's CJK fallback draws
        BorrowedCase{"ChinesePunctuationInDejaVuSans", "DejaVu Sans",
                     "\u4E2D\u6587\uFF0C\u6807\u7B7E\u3002\uFF08\uFF11\uFF09\u3010\u7BA1\u3011\u3001\u300C"
                     "\u7EBF\u300D\u3000\uFF21\uFF22",
                     kSystemChineseFont},
        BorrowedCase{"FullWidthFormsInDejaVuSerif", "DejaVu Serif", "\uFF30\uFF0D\uFF11\uFF10\uFF11",
                     kSystemChineseFont},
        BorrowedCase{"KanaInDejaVuSans", "DejaVu Sans", "\u3042\u30A2\u30F3", kSystemChineseFont},
        // Thai: of the fonts the set-up installs only FreeSerif has it
        BorrowedCase{"ThaiInWenQuanYi", test::kCjkFont, "\u0E01\u0E02", "FreeSerif"}),
    [](const testing::TestParamInfo<BorrowedCase>& info) { return info.param.name; });

// Every character of GB2312's rows 1 to 9 (punctuation, full-width forms, kana, Greek,
// Cyrillic, pinyin, box drawing) in a Latin font: WenQuanYi has all of them.
TEST(CharactersTheFontLacks, NoGb2312SymbolIsABoxInALatinFont) {
  std::string text;
  for (int row = 1; row <= 9; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      const char pair[2] = {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
      // Cells without a character are bad sequences; those of the user-defined areas
      // are private-use characters, which no font has.
      const std::vector<TextPiece> pieces = DecodeTextPieces(std::string(pair, 2), TextEncoding::kCodePage936);
      if (pieces.size() == 1 && !pieces[0].bad && (pieces[0].character < 0xE000 || pieces[0].character > 0xF8FF)) {
        text.append(pair, 2);
      }
    }
  }
  ASSERT_GT(text.size(), 1000u);
  const test::RunResult run = test::RunJob(test::TallTextJob(false, "DejaVu Sans", text)).run;
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("no installed font has"), std::string::npos) << run.output;
}

// Glyphs of the job's font that the kernel makes no face of (WenQuanYi's degree
// Celsius, Roman numerals and pinyin letters) come from another installed font whose
// glyph it builds, in the job's font alone and among other characters.
TEST(CharactersTheFontLacks, GlyphsTheKernelCannotBuildComeFromAnotherFont) {
  for (const std::string text : {"\u2103", "\u2164", "\u01CE", "\u6E29\u5EA6 80\u2103"}) {
    SCOPED_TRACE(text);
    const test::BuiltFaces built = test::RunJobFaces(test::TallTextJob(true, test::kCjkFont, text));
    EXPECT_EQ(built.run.status, 0);
    EXPECT_EQ(built.run.output.find("gave no glyph face"), std::string::npos) << built.run.output;
    EXPECT_FALSE(built.faces.empty());
  }
  // With its degree Celsius the text has more faces than without it.
  const test::BuiltFaces mixed = test::RunJobFaces(test::TallTextJob(true, test::kCjkFont, "\u6E29\u5EA6 80\u2103"));
  const test::BuiltFaces without = test::RunJobFaces(test::TallTextJob(true, test::kCjkFont, "\u6E29\u5EA6 80"));
  EXPECT_GT(mixed.faces.size(), without.faces.size());
}

}  // namespace
}  // namespace vorntext
