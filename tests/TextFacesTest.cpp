// A text's faces and holes against the font itself (judge/LetteringJudge.h): each
// character is one batch item, read back from the macro with the preview's reader and
// drawn as PDMS builds it, beside FreeType's own picture of the glyph from the font
// file. No character may differ from its font by a visible part (a stroke tip, a hook,
// a dot, a short stroke, a filled counter) without a warning, nor fail, at a small, a
// middling and a large height. The characters: those that were wrong in these fonts
// (a chord across a stroke tip or a corner, contours that cross, glyphs the kernel
// fails on or builds no face of), circles, and every 50th character of GB2312's level 1.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "judge/LetteringJudge.h"
#include "model/LoopValidity.h"
#include "faces/TextFaces.h"
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

struct FontRow {
  const char* family;
  const char* file;  // below the system's font folder
  long faceIndex;
  const char* named;  // UTF-8: the characters named for the font
  bool underWine;  // among the fonts the Windows tests see
};

const char* const kCircles = "\u25CB\u2460\u00B0\u3002O0@\u00A9";

const FontRow kFonts[] = {
    {"DejaVu Sans", "truetype/dejavu/DejaVuSans.ttf", 0, "TyunhCPAB0869eo@\u00A9\u00B0", true},
    {"FreeSans", "opentype/freefont/FreeSans.otf", 0, "TyunhCPAB0869eo@\u00A9\u00B0", true},
    {"WenQuanYi Micro Hei", "truetype/wqy/wqy-microhei.ttc", 0, "\u7737\u8D5B\u5FAA\u73AF\u6C34\u6CF5", true},
    // 系 施 憾 (U+7CFB, U+65BD, U+61BE), on which the kernel raises at height 100, can
    // make the Windows kernel read from a null pointer there instead (MinGW cannot turn
    // that into an exception; seen once in four runs of the suite under Wine): they are
    // left out of the Windows run below.
    {"AR PL UKai CN", "truetype/arphic/ukai.ttc", 0,
     "\u5B57\u6CF5\u5907\u7CFB\u65BD\u8981\u94F8\u6682\u9570\u61BE\u7A17\u6A80\u9563\u9709", true},
    {"AR PL UMing CN", "truetype/arphic/uming.ttc", 0, "\u6CE1\u5305\u9769\u97ED", false},
    {"WenQuanYi Zen Hei", "truetype/wqy/wqy-zenhei.ttc", 0, "\u5524\u7696\u916C\u77AA\u8DD1\u69B7\u81C6\u7334\u7B06",
     false},
    {"Noto Sans CJK SC", "opentype/noto/NotoSansCJK-Regular.ttc", 2, "\u9AA8\u76F4\u89D2\u6458", false},
    {"Noto Serif CJK SC", "opentype/noto/NotoSerifCJK-Regular.ttc", 2, "\u9AA8\u76F4\u89D2", false},
};

using test::Characters;
using test::FontFolder;

class TextFaces : public ::testing::TestWithParam<FontRow> {};

TEST_P(TextFaces, NoGlyphDiffersVisiblyFromItsFontWithoutAWarning) {
  const FontRow& row = GetParam();
  if (!test::kPosix && !row.underWine) GTEST_SKIP() << row.family << " is not among the fonts Wine shows the tests";
  std::vector<char32_t> characters = Characters(row.named);
  if (!test::kPosix) {
    const std::vector<char32_t> crashing = Characters("\u7CFB\u65BD\u61BE");
    characters.erase(std::remove_if(characters.begin(), characters.end(),
                                    [&](char32_t c) {
                                      return std::find(crashing.begin(), crashing.end(), c) != crashing.end();
                                    }),
                     characters.end());
  }
  const std::vector<char32_t> circles = Characters(kCircles);
  characters.insert(characters.end(), circles.begin(), circles.end());
  const std::vector<char32_t> level1 = test::Gb2312Level1();
  for (std::size_t i = 0; i < level1.size(); i += 50) characters.push_back(level1[i]);
  const test::JudgedFont font{row.family, FontFolder() + row.file, row.faceIndex};
  for (const double height : {5.0, 20.0, 100.0}) {
    SCOPED_TRACE("height " + std::to_string(height));
    const test::LetteringRun run = test::JudgeLettering(font, height, characters);
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
    ASSERT_FALSE(run.glyphs.empty());
    for (const test::GlyphJudgement& glyph : run.glyphs) {
      EXPECT_FALSE(glyph.failed) << Utf8Of(glyph.character);
      EXPECT_TRUE(!glyph.VisiblyWrong() || glyph.warned)
          << Utf8Of(glyph.character) << " differs by " << glyph.thickestDifference << " em (overlap " << glyph.overlap
          << ")";
    }
  }
}

// Contours that cross others are nested by the kernel from one point each, and a hole
// can come as a further loop of another face, or as a face of its own (as in 稗 of AR
// PL UKai CN): it moves to the face whose hole it is.
TEST(TextFacesNesting, FilledHolesMoveToTheFaceWhoseHolesTheyAre) {
  const TextLoop box = test::SquareLoop(LoopRole::kOuter, 0, 0, 10);
  const TextLoop stroke = test::SquareLoop(LoopRole::kOuter, 20, 0, 10);
  const TextLoop cell = test::SquareLoop(LoopRole::kExtra, 2, 2, 2, true);
  const TextLoop cellFace = test::SquareLoop(LoopRole::kOuter, 6, 6, 2, true);
  const TextLoop overlap = test::SquareLoop(LoopRole::kExtra, 24, 4, 2);  // drawn the stroke's way: solid
  std::vector<TextFace> faces = {{{stroke, cell, overlap}}, {{box}}, {{cellFace}}};
  MoveFilledHoles(faces);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].loops.size(), 2u);  // the stroke keeps what is solid
  EXPECT_EQ(faces[0].loops[1].role, LoopRole::kExtra);
  ASSERT_EQ(faces[1].loops.size(), 3u);  // the box gets both holes, in the order found
  EXPECT_EQ(faces[1].loops[1].role, LoopRole::kHole);
  EXPECT_EQ(faces[1].loops[1].points, cell.points);
  EXPECT_EQ(faces[1].loops[2].points, cellFace.points);

  // A face whose outer loop fills a hole but that has loops of its own stays.
  std::vector<TextFace> island = {{{box}}, {{cellFace, test::SquareLoop(LoopRole::kHole, 6.5, 6.5, 1)}}};
  const std::vector<TextFace> before = island;
  MoveFilledHoles(island);
  EXPECT_EQ(island.size(), before.size());
  EXPECT_EQ(island[1].loops.size(), 2u);
}

// The judge sees a counter that a macro fills, whatever its thickness: a run whose
// macro has lost its negative extrusions fills every counter of 0, 8 and B.
TEST(TextFacesJudge, ACounterTheMacroFillsIsWrong) {
  if (!test::kPosix) GTEST_SKIP() << "another build is judged through a POSIX shell";
  const std::string dejaVu = FontFolder() + "truetype/dejavu/DejaVuSans.ttf";
  if (!test::FileExists(dejaVu)) GTEST_SKIP() << dejaVu << " is not installed";
  test::ScratchFolder tools;
  const std::string holeless = tools.File("holeless");
  // Each hole: "!!ce = !aOuterLoop", its "new nxtr" line and its vertices.
  test::WriteBytes(holeless, std::string("#!/bin/sh\n'") + test::kBinary +
                                 "' || exit $?\n"
                                 "awk '/^!!ce = !aOuterLoop/ { skip = 1; next } "
                                 "skip && /^new (nxtr|vert)/ { next } { skip = 0; print }' "
                                 "\"$PDMSUSER/VornText.mac\" > \"$PDMSUSER/holeless\" && "
                                 "mv \"$PDMSUSER/holeless\" \"$PDMSUSER/VornText.mac\"\n");
  ASSERT_EQ(test::RunCommand("chmod +x '" + holeless + "'"), 0);
  const test::LetteringRun run =
      test::JudgeLettering({"DejaVu Sans", dejaVu, 0}, 100.0, Characters("08B"), holeless);
  ASSERT_EQ(run.glyphs.size(), 3u) << run.run.output;
  const int counters[] = {1, 2, 2};
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    EXPECT_EQ(run.glyphs[i].filledCounters, counters[i]) << Utf8Of(run.glyphs[i].character);
    EXPECT_EQ(run.glyphs[i].openedCounters, 0);
    EXPECT_TRUE(run.glyphs[i].VisiblyWrong());
  }
  const test::LetteringRun plain = test::JudgeLettering({"DejaVu Sans", dejaVu, 0}, 100.0, Characters("08B"));
  for (const test::GlyphJudgement& glyph : plain.glyphs) EXPECT_FALSE(glyph.VisiblyWrong()) << Utf8Of(glyph.character);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextFaces, ::testing::ValuesIn(kFonts), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.family)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
});

}  // namespace
}  // namespace vorntext
