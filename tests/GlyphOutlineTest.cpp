// Glyph shapes from the installed Debian fonts ("DejaVu Sans", "WenQuanYi Micro Hei"):
// face counts, fallback for an unknown font name, the build decision, and heights that
// leave the kernel without a usable font.
#include <gtest/gtest.h>

#include "glyphs/GlyphFaces.h"
#include "glyphs/GlyphOutline.h"

namespace vorntext {
namespace {

TextOutline Build(const std::string& text, double height, const std::string& font = "DejaVu Sans",
                  TextEncoding encoding = TextEncoding::kCodePage936) {
  GlyphFontCache fonts;
  return BuildTextOutline(DecodeJobText(text, encoding), height, font, fonts);
}

TEST(GlyphOutline, CountsTheFacesOfLatinAndChineseTexts) {
  const TextOutline ab8 = Build("AB8", 10);
  EXPECT_EQ(ab8.fontSize, 6.0);
  EXPECT_EQ(ab8.faces.size(), 3u);  // one face per letter; the holes are inner wires
  EXPECT_TRUE(ab8.built);
  EXPECT_GT(ab8.textBox.Right, 0.0f);
  EXPECT_EQ(ab8.textBox.Left, -ab8.textBox.Right);  // centred

  const TextOutline gb = Build("\xB0\xA1", 10, "WenQuanYi Micro Hei");  // U+554A in four pieces
  EXPECT_EQ(gb.faces.size(), 4u);
}

TEST(GlyphOutline, UnknownFontNameFallsBackAndStillBuilds) {
  EXPECT_EQ(Build("AB8", 10, "No Such Font At All").faces.size(), 3u);
}

TEST(GlyphOutline, BlankTextFailsButAnEmptyTextGoesOn) {
  const TextOutline blank = Build(" ", 10);
  EXPECT_TRUE(blank.faces.empty());
  EXPECT_FALSE(blank.built);
  const TextOutline empty = Build("", 10);
  EXPECT_TRUE(empty.faces.empty());
  EXPECT_TRUE(empty.built);
  EXPECT_EQ(empty.textBox.Right, 0.0f);
}

TEST(GlyphOutline, HeightsWithoutAUsableFontFailInsteadOfCrashing) {
  for (const double height : {0.0, -10.0, 1e-6}) {
    SCOPED_TRACE(height);
    const TextOutline a = Build("A", height);
    EXPECT_TRUE(a.font.IsNull());
    EXPECT_FALSE(a.built);
    const TextOutline empty = Build("", height);
    EXPECT_TRUE(empty.built);
    EXPECT_EQ(empty.textBox.Right, 0.0f);
  }
}

TEST(GlyphFaces, RepeatedGlyphsAreListedOncePerOccurrence) {
  const TextOutline aa = Build("AA", 10);
  EXPECT_EQ(aa.faces.size(), 2u);
}

// The line's glyphs are its drawn characters (blanks, tabs and control codes have
// none), each with its font; each face knows its glyph, and a glyph of several faces
// counts once.
TEST(GlyphFaces, GlyphIndicesFollowTheDrawnCharacters) {
  TextOutline text = Build("A \t\r8\xE5\x95\x8A", 10, "WenQuanYi Micro Hei", TextEncoding::kUtf8);  // 啊 in four pieces
  std::vector<std::uint32_t> characters;
  for (const LineGlyph& glyph : text.glyphs) {
    characters.push_back(glyph.character);
    EXPECT_EQ(glyph.font, text.font);
    EXPECT_FALSE(glyph.shape.IsNull());
  }
  EXPECT_EQ(characters, (std::vector<std::uint32_t>{'A', '8', 0x554A}));
  std::vector<int> glyphs;
  for (const GlyphFace& face : text.faces) glyphs.push_back(face.glyph);
  EXPECT_EQ(glyphs, (std::vector<int>{0, 1, 2, 2, 2, 2}));
}

}  // namespace
}  // namespace vorntext
