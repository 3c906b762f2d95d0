// Where the line puts each glyph, against HarfBuzz's own shaping of the same string in
// the same font file: the positions below are hb-shape's (HarfBuzz 6.0.0, Debian
// bookworm's fonts), with kerning and marks on and ligatures off
//   hb-shape --font-size=100000 --language=en --direction=ltr
//     --features=-liga,-clig,-ccmp,-locl,-calt,-rlig,-rclt FONT TEXT
// as em from the first glyph's origin. Fonts that kern in GPOS alone (Noto Sans CJK SC,
// WenQuanYi Micro Hei, a copy of DejaVu Sans without its `kern` table) were set
// unkerned; marks stood beside their bases.
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <NCollection_String.hxx>
#include <StdPrs_BRepFont.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "glyphs/GlyphOutline.h"
#include "glyphs/TextLine.h"

namespace vorntext {
namespace {

// The goal: every glyph within 0.002 em of HarfBuzz's position.
constexpr double kEm = 0.002;

struct Position {
  double x;
  double y;
};

// Each drawn glyph's origin, in em from the first glyph's.
std::vector<Position> PositionsInEm(const std::vector<LineGlyph>& glyphs, double fontSize) {
  std::vector<Position> positions;
  for (const LineGlyph& glyph : glyphs) {
    positions.push_back({(glyph.corner.X() - glyphs.front().corner.X()) / fontSize,
                         (glyph.corner.Y() - glyphs.front().corner.Y()) / fontSize});
  }
  return positions;
}

void ExpectPositions(const std::vector<Position>& found, const std::vector<Position>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_NEAR(found[i].x, expected[i].x, kEm) << "glyph " << i;
    EXPECT_NEAR(found[i].y, expected[i].y, kEm) << "glyph " << i;
  }
}

struct ShapedRow {
  const char* family;
  const char* text;  // UTF-8
  std::vector<Position> expected;  // of the drawn glyphs (no blanks)
  bool underWine;  // among the fonts the Windows tests see
};

const ShapedRow kRows[] = {
    // DejaVu Sans kerns in both tables, which agree.
    {"DejaVu Sans", "AV", {{0, 0}, {0.6201, 0}}, true},
    {"DejaVu Sans",
     "Water in",
     {{0, 0}, {0.9248, 0}, {1.5376, 0}, {1.9297, 0}, {2.5449, 0}, {3.2739, 0}, {3.5518, 0}},
     true},
    // Marks on their bases (no precomposed character: HarfBuzz's own glyphs are these).
    {"DejaVu Sans", "Q\u0303", {{0, 0}, {0.6440, 0.1821}}, true},
    {"DejaVu Sans", "X\u0302\u0303", {{0, 0}, {0.6001, 0.1821}, {0.6001, 0.1821}}, true},
    // A mark behind a default-ignorable character keeps its base (CGJ, which keeps the
    // order of marks).
    {"DejaVu Sans", "a\u034F\u0301", {{0, 0}, {0.6128, 0}, {0.5361, 0}}, true},
    {"DejaVu Sans", "u\u0361\u034F\u0301i", {{0, 0}, {0.6338, 0}, {0.6338, 0}, {0.6338, 0}, {0.6338, 0}}, true},
    // A base and a mark, where the font has the character they make, are that
    // character's glyph (é, Å: the next glyph stands at its advance), whether the font
    // lacks the mark or has one it cannot set on the base; a mark with no such
    // character stays a mark on its base.
    {"Noto Sans CJK SC", "e\u0301x", {{0, 0}, {0.5460, 0}}, false},
    {"Noto Sans CJK SC", "A\u030Ax", {{0, 0}, {0.6040, 0}}, false},
    {"WenQuanYi Micro Hei", "e\u0301x", {{0, 0}, {0.5352, 0}}, true},
    {"WenQuanYi Micro Hei", "A\u030Ax", {{0, 0}, {0.5869, 0}}, true},
    {"DejaVu Sans", "e\u0301x", {{0, 0}, {0.5977, 0}}, true},
    {"DejaVu Sans", "A\u030A\u0301x", {{0, 0}, {0.6841, 0}}, true},
    {"DejaVu Sans", "a\u0302\u0323x", {{0, 0}, {0.6128, 0}}, true},
    // Pairs kerned with the space, on either side of it.
    {"Liberation Sans", "A B", {{0, 0}, {0.8896, 0}}, false},
    {"Liberation Sans", "A  B", {{0, 0}, {1.1675, 0}}, false},
    {"Liberation Sans", "Y A", {{0, 0}, {0.8716, 0}}, false},
    {"Liberation Serif", "A B", {{0, 0}, {0.9170, 0}}, false},
    {"Liberation Serif", "A  B", {{0, 0}, {1.1670, 0}}, false},
    {"Liberation Serif", "Y A", {{0, 0}, {0.8799, 0}}, false},
    // A fallback face's glyph at the same em, on the same baseline.
    {"DejaVu Sans", "A\u7BA1B", {{0, 0}, {0.6841, 0}, {1.6841, 0}}, true},
    // Kerned in GPOS only.
    {"WenQuanYi Micro Hei", "AV", {{0, 0}, {0.5478, 0}}, true},
    {"WenQuanYi Micro Hei", "To", {{0, 0}, {0.4790, 0}}, true},
    {"WenQuanYi Micro Hei", "\uFF11\uFF12\uFF13", {{0, 0}, {1, 0}, {2, 0}}, true},
    {"Noto Sans CJK SC", "LT", {{0, 0}, {0.4090, 0}}, false},
    {"Noto Sans CJK SC", "To", {{0, 0}, {0.5250, 0}}, false},
    {"Noto Sans CJK SC",
     "P-1001-A8B",
     {{0, 0}, {0.5960, 0}, {0.9430, 0}, {1.4980, 0}, {2.0530, 0}, {2.6080, 0}, {3.1630, 0}, {3.5100, 0}, {4.1180, 0},
      {4.6730, 0}},
     false},
    {"Noto Sans CJK SC",
     "\u6CF5P-101A",
     {{0, 0}, {1, 0}, {1.5960, 0}, {1.9430, 0}, {2.4980, 0}, {3.0530, 0}, {3.6080, 0}},
     false},
    {"Noto Sans CJK SC",
     "DN150 \u7BA1\u9053",
     {{0, 0}, {0.6880, 0}, {1.4110, 0}, {1.9660, 0}, {2.5210, 0}, {3.3000, 0}, {4.3000, 0}},
     false},
    {"Noto Sans CJK SC", "\uFF08\u8FDB\u53E3\uFF09", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false},
};

class ShapedText : public testing::TestWithParam<ShapedRow> {};

TEST_P(ShapedText, StandsWhereHarfBuzzPutsItsGlyphs) {
  const ShapedRow& row = GetParam();
  if (!test::kPosix && !row.underWine) GTEST_SKIP() << row.family << " is not among the fonts Wine shows the tests";
  GlyphFontCache fonts;
  const TextOutline outline = BuildTextOutline(DecodeJobText(row.text, TextEncoding::kUtf8), 10, row.family, fonts);
  ExpectPositions(PositionsInEm(outline.glyphs, outline.fontSize), row.expected);
  // The box and the centring follow the positions used: the line is centred on the
  // origin, its right edge the last pen position.
  const double scale = outline.font->Scale();
  EXPECT_NEAR(outline.textBox.Left * scale, -outline.textBox.Right * scale, 1e-6);
  EXPECT_NEAR(outline.glyphs.front().corner.X(), outline.textBox.Left * scale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShapedText, testing::ValuesIn(kRows), [](const testing::TestParamInfo<ShapedRow>& info) {
  std::string name;
  for (const char* c = info.param.family; *c != 0; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name + "_" + std::to_string(info.index);
});

// The fonts made from DejaVu Sans in the build: its kerning in GPOS alone, and GPOS
// beside a `kern` table of doubled values. HarfBuzz takes GPOS's kerning in both.
TEST(TextLine, KerningInGposAloneOrBesideAnotherKernTableIsGposKerning) {
  for (const char* file : {"gpos-kerned.ttf", "kern-doubled.ttf"}) {
    SCOPED_TRACE(file);
    Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
    ASSERT_TRUE(font->Init(NCollection_String((std::string(test::kMadeFonts) + "/" + file).c_str()), 6.0, 0));
    ShapingFonts shaping;
    const TextLine line = BuildTextLine(NCollection_String("AVTo"), font, {}, {}, shaping);
    ExpectPositions(PositionsInEm(line.glyphs, 6.0), {{0, 0}, {0.6201, 0}, {1.3042, 0}, {1.7451, 0}});
  }
}

// Kept HarfBuzz fonts give the same line as fresh ones, text after text.
TEST(TextLine, KeptShapingFontsPlaceAsFreshOnes) {
  Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
  ASSERT_TRUE(font->Init(NCollection_String((std::string(test::kMadeFonts) + "/gpos-kerned.ttf").c_str()), 6.0, 0));
  ShapingFonts kept;
  for (const char* text : {"AV", "To", "AVTo", "LW"}) {
    ShapingFonts fresh(0);
    const TextLine once = BuildTextLine(NCollection_String(text), font, {}, {}, fresh);
    const TextLine again = BuildTextLine(NCollection_String(text), font, {}, {}, kept);
    ASSERT_EQ(once.glyphs.size(), again.glyphs.size());
    for (std::size_t i = 0; i < once.glyphs.size(); ++i) EXPECT_EQ(once.glyphs[i].corner.X(), again.glyphs[i].corner.X());
  }
}

}  // namespace
}  // namespace vorntext
