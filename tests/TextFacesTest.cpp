// A text's faces and holes against the font itself: each character is built by a run
// of the binary, read back from its macro (the preview's reader) and drawn as the macro
// builds it, faces filled and holes cut out; FreeType draws the same character from
// the font file with its own filling rule. Both pictures are made by FreeType's
// rasterizer at the same scale, each put with its ink box at the same corner, and must
// cover nearly the same pixels. A hole built as one more solid face (what a font of
// PostScript outlines, or one whose contours run both ways, got before) shows as a
// filled counter and drops the overlap far below the bound.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "text/Utf8Text.h"
#include "model/LoopValidity.h"
#include "outline/TextFaces.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

// Height 4,000 asks the kernel for an em of 2,400 model units; at a quarter pixel per
// unit, the macro's sampling (within about one unit of the curve) stays well within a
// pixel, so what differs is the letters' shape, not the sampling.
constexpr double kHeight = 4000.0;
constexpr double kEmPixels = 600.0;
constexpr double kPixelsPerUnit = kEmPixels / (0.6 * kHeight);
constexpr int kMargin = 4;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> ink;  // coverage, 0 to 255, top row first
};

// FreeType's coverage of the outline, whose ink box starts at (kMargin, kMargin),
// added to the picture (the greater coverage of the two wins).
void Draw(FT_Library library, const FT_Outline& outline, Picture& picture) {
  std::vector<unsigned char> buffer(static_cast<std::size_t>(picture.width) * picture.height, 0);
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(picture.height);
  bitmap.width = static_cast<unsigned>(picture.width);
  bitmap.pitch = picture.width;
  bitmap.buffer = buffer.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  FT_Outline copy = outline;
  ASSERT_EQ(FT_Outline_Get_Bitmap(library, &copy, &bitmap), 0);
  for (std::size_t i = 0; i < buffer.size(); ++i) picture.ink[i] = std::max(picture.ink[i], buffer[i]);
}

Picture Blank(double inkWidth, double inkHeight) {
  Picture picture;
  picture.width = static_cast<int>(std::ceil(inkWidth)) + 2 * kMargin;
  picture.height = static_cast<int>(std::ceil(inkHeight)) + 2 * kMargin;
  picture.ink.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  return picture;
}

// The macro's picture of one text: each face, its outer loop with its holes, filled
// by the even-odd rule (no loop direction matters); any further loop filled alone.
Picture MacroPicture(FT_Library library, const PlacedText& text) {
  std::vector<std::vector<std::vector<LoopPoint>>> solids;  // each: loops filled together
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (const TextFace& face : text.faces) {
    solids.emplace_back();
    for (const TextLoop& loop : face.loops) {
      if (loop.role == LoopRole::kExtra) solids.emplace_back();
      solids.back().push_back(ReadBackPoints(loop.points));
      for (const LoopPoint& p : solids.back().back()) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
      if (loop.role == LoopRole::kExtra) solids.emplace_back();
    }
  }
  Picture picture = Blank((maxX - minX) * kPixelsPerUnit, (maxY - minY) * kPixelsPerUnit);
  for (const auto& solid : solids) {
    if (solid.empty()) continue;
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
    for (const std::vector<LoopPoint>& loop : solid) {
      for (const LoopPoint& p : loop) {
        points.push_back({std::lround(((p.x - minX) * kPixelsPerUnit + kMargin) * 64),
                          std::lround(((p.y - minY) * kPixelsPerUnit + kMargin) * 64)});
        tags.push_back(FT_CURVE_TAG_ON);
      }
      ends.push_back(static_cast<short>(points.size() - 1));
    }
    FT_Outline outline{};
    outline.n_contours = static_cast<short>(ends.size());
    outline.n_points = static_cast<short>(points.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = ends.data();
    outline.flags = FT_OUTLINE_EVEN_ODD_FILL;
    Draw(library, outline, picture);
  }
  return picture;
}

// FreeType's own picture of the character, unhinted, at the macro's scale.
Picture FontPicture(FT_Library library, FT_Face face, std::uint32_t character) {
  EXPECT_EQ(FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
  FT_Outline& outline = face->glyph->outline;
  FT_BBox box;
  FT_Outline_Get_BBox(&outline, &box);
  FT_Outline_Translate(&outline, -box.xMin + kMargin * 64, -box.yMin + kMargin * 64);
  Picture picture = Blank((box.xMax - box.xMin) / 64.0, (box.yMax - box.yMin) / 64.0);
  Draw(library, outline, picture);
  return picture;
}

struct Overlap {
  long both = 0;
  long either = 0;
};

// Pixels at least half covered, the two pictures laid on each other at their corners.
void AddOverlap(const Picture& a, const Picture& b, Overlap& overlap) {
  const int width = std::max(a.width, b.width);
  const int height = std::max(a.height, b.height);
  const auto inked = [](const Picture& p, int x, int y) {
    // Rows count from the top: the ink box's corner is the bottom left.
    const int row = p.height - 1 - y;
    return x < p.width && row >= 0 && p.ink[static_cast<std::size_t>(row) * p.width + x] >= 128;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inA = inked(a, x, y);
      const bool inB = inked(b, x, y);
      overlap.both += inA && inB;
      overlap.either += inA || inB;
    }
  }
}

struct FontRow {
  const char* family;
  const char* file;  // below the system's font folder
  long faceIndex;
  const char* text;  // UTF-8; blanks are left out
  int holes;  // the text's holes, as the font's contours nest
};

// A TrueType Latin font, a TrueType CJK font, a font of PostScript (CFF) outlines, and
// a TrueType CJK font whose contours run both ways. Hole counts are the fonts' own
// (contours inside an odd number of others).
const FontRow kFonts[] = {
    {"DejaVu Sans", "truetype/dejavu/DejaVuSans.ttf", 0, "PAB0869eo", 11},
    {"FreeSans", "opentype/freefont/FreeSans.otf", 0, "PAB0869eo", 11},
    {"WenQuanYi Micro Hei", "truetype/wqy/wqy-microhei.ttc", 0,
     "\xE5\xBE\xAA\xE7\x8E\xAF\xE6\xB0\xB4\xE6\xB3\xB5\xE6\x88\xBF\xE9\x98\x80\xE9\x97\xA8P101A", 0},
    {"AR PL UKai CN", "truetype/arphic/ukai.ttc", 0,
     "\xE5\xBE\xAA\xE7\x8E\xAF\xE6\xB0\xB4\xE6\xB3\xB5\xE6\x88\xBF\xE9\x98\x80\xE9\x97\xA8P101A", 6},
};

std::string FontFolder() { return test::kPosix ? "/usr/share/fonts/" : "Z:/usr/share/fonts/"; }

class TextFaces : public ::testing::TestWithParam<FontRow> {};

TEST_P(TextFaces, HolesAreCutAndTheLettersLookLikeTheFont) {
  const FontRow& row = GetParam();
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, (FontFolder() + row.file).c_str(), row.faceIndex, &face), 0) << row.file;
  ASSERT_EQ(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(kEmPixels * 64), 72, 72), 0);

  // One batch item per character, each its own text.
  const std::string text = row.text;
  std::vector<std::uint32_t> characters;
  std::vector<test::JobItem> items;
  for (std::size_t at = 0; at < text.size();) {
    const TextPiece piece = NextUtf8Piece(text, at);
    const std::string x = std::to_string(10000 * characters.size());
    characters.push_back(piece.character);
    items.push_back({text.substr(at, piece.length), x + " 0 0", x + " -10 0", "4000"});
    at += piece.length;
  }
  test::JobHead head;
  head.font = row.family;
  head.utf8 = true;
  const test::JobRun run = test::RunJob(test::TextBatchJob(head, items));
  ASSERT_EQ(run.run.status, 0) << run.run.output;
  EXPECT_EQ(run.run.output.find("[warning]"), std::string::npos) << run.run.output;
  const preview::MacroReading reading = preview::ReadMacro(run.macro);
  EXPECT_TRUE(reading.faults.empty()) << reading.faults.front().line << ": " << reading.faults.front().what;
  ASSERT_EQ(reading.model.texts.size(), characters.size());

  Overlap overlap;
  int holes = 0;
  int faces = 0;
  int loops = 0;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const PlacedText& text = reading.model.texts[i].text;
    ASSERT_FALSE(text.faces.empty()) << "U+" << std::hex << characters[i];
    faces += static_cast<int>(text.faces.size());
    for (const TextFace& f : text.faces) {
      loops += static_cast<int>(f.loops.size());
      for (const TextLoop& loop : f.loops) holes += loop.role == LoopRole::kHole;
    }
    Overlap one;
    AddOverlap(MacroPicture(library, text), FontPicture(library, face, characters[i]), one);
    EXPECT_GE(static_cast<double>(one.both) / one.either, 0.97) << "U+" << std::hex << characters[i];
    overlap.both += one.both;
    overlap.either += one.either;
  }
  const double share = static_cast<double>(overlap.both) / overlap.either;
  RecordProperty("loops", loops);
  RecordProperty("faces", faces);
  RecordProperty("holes", holes);
  RecordProperty("overlap", std::to_string(share));
  if (row.holes > 0) {
    EXPECT_EQ(holes, row.holes);
  }
  EXPECT_GE(share, 0.98);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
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

INSTANTIATE_TEST_SUITE_P(Fonts, TextFaces, ::testing::ValuesIn(kFonts), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.family)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
});

}  // namespace
}  // namespace vorntext
