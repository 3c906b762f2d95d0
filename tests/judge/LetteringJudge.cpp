#include "judge/LetteringJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include <Font_FTFont.hxx>
#include <Font_TextFormatter.hxx>
#include <NCollection_String.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include "model/LoopValidity.h"
#include "preview/MacroReader.h"
#include "text/TextEncoding.h"
#include "text/Utf8Text.h"

namespace vorntext::test {
namespace {

// The kernel's glyph fonts load every glyph at 72 points and 4,800 dots per inch,
// unhinted, and scale it to the font size (0.6 x the text height).
constexpr unsigned kKernelPoints = 72;
constexpr unsigned kKernelResolution = 4800;
constexpr double kFontSizeFactor = 0.6;
constexpr int kMarginPixels = 4;

struct Box {
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};

// A picture of the model-unit rectangle from (x0, y0), pixel coverage 0 to 255, bottom
// row first (FreeType's rows are drawn with a negative pitch).
struct Picture {
  double x0 = 0.0, y0 = 0.0, pixel = 1.0;
  int width = 0, height = 0;
  std::vector<unsigned char> ink;
  bool Inked(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] >= 128; }
};

Picture Blank(const Box& box, double pixel) {
  Picture picture;
  picture.pixel = pixel;
  picture.x0 = box.minX - kMarginPixels * pixel;
  picture.y0 = box.minY - kMarginPixels * pixel;
  picture.width = static_cast<int>(std::ceil((box.maxX - box.minX) / pixel)) + 2 * kMarginPixels;
  picture.height = static_cast<int>(std::ceil((box.maxY - box.minY) / pixel)) + 2 * kMarginPixels;
  picture.ink.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  return picture;
}

FT_Pos PixelPos(double model, double origin, double pixel) { return std::lround((model - origin) / pixel * 64.0); }

// FreeType's coverage of the outline (in the picture's 26.6 pixels) added to the
// picture: the greater coverage of the two wins. Drawn in strips a few hundred pixels
// wide: the rasterizer's cells of one row must fit its pool.
void Draw(FT_Library library, FT_Outline& outline, Picture& picture) {
  constexpr int kStrip = 256;
  std::vector<unsigned char> buffer(static_cast<std::size_t>(kStrip) * picture.height);
  for (int x0 = 0; x0 < picture.width; x0 += kStrip) {
    const int width = std::min(kStrip, picture.width - x0);
    std::fill(buffer.begin(), buffer.end(), 0);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(picture.height);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = -width;
    bitmap.buffer = buffer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Translate(&outline, -64L * x0, 0);
    const FT_Error error = FT_Outline_Get_Bitmap(library, &outline, &bitmap);
    FT_Outline_Translate(&outline, 64L * x0, 0);
    if (error != 0) throw std::runtime_error("FreeType drew nothing (error " + std::to_string(error) + ")");
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < width; ++x) {
        unsigned char& ink = picture.ink[static_cast<std::size_t>(y) * picture.width + x0 + x];
        ink = std::max(ink, buffer[static_cast<std::size_t>(y) * width + x]);
      }
    }
  }
}

// The loops filled together, by the even-odd rule (a face's outer loop and its holes).
void DrawLoops(FT_Library library, const std::vector<std::vector<LoopPoint>>& loops, Picture& picture) {
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> ends;
  for (const std::vector<LoopPoint>& loop : loops) {
    for (const LoopPoint& p : loop) {
      points.push_back({PixelPos(p.x, picture.x0, picture.pixel), PixelPos(p.y, picture.y0, picture.pixel)});
      tags.push_back(FT_CURVE_TAG_ON);
    }
    ends.push_back(static_cast<short>(points.size() - 1));
  }
  if (points.empty() || points.size() > static_cast<std::size_t>(std::numeric_limits<short>::max())) return;
  FT_Outline outline{};
  outline.n_contours = static_cast<short>(ends.size());
  outline.n_points = static_cast<short>(points.size());
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = ends.data();
  outline.flags = FT_OUTLINE_EVEN_ODD_FILL;
  Draw(library, outline, picture);
}

// The macro's faces, each loop as read back, in the roles written.
struct Solids {
  std::vector<std::vector<std::vector<LoopPoint>>> solids;  // each: loops filled together
  Box box;
  std::size_t vertices = 0;
};

// Each face's outer loop with every hole tied to it (wherever its further loops stand
// among them), each further loop a solid of its own.
Solids SolidsOf(const PlacedText& text) {
  Solids read;
  for (const TextFace& face : text.faces) {
    const std::size_t own = read.solids.size();
    read.solids.emplace_back();
    for (const TextLoop& loop : face.loops) {
      std::vector<std::vector<LoopPoint>>& solid =
          loop.role == LoopRole::kExtra ? read.solids.emplace_back() : read.solids[own];
      solid.push_back(ReadBackPoints(loop.points));
      for (const LoopPoint& p : solid.back()) read.box.Add(p.x, p.y);
      read.vertices += loop.points.size();
    }
  }
  return read;
}

// The largest disc inside the pixels where the pictures differ: its diameter in
// pixels, by a chamfer distance (3 along a row, 4 across a corner).
double ThickestDifference(const Picture& a, const Picture& b) {
  const int w = a.width, h = a.height;
  std::vector<int> distance(static_cast<std::size_t>(w) * h);
  constexpr int kFar = 1 << 28;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) distance[static_cast<std::size_t>(y) * w + x] = a.Inked(x, y) != b.Inked(x, y) ? kFar : 0;
  }
  const auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : distance[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int& d = distance[static_cast<std::size_t>(y) * w + x];
      if (d == 0) continue;
      d = std::min({d, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
    }
  }
  int deepest = 0;
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      int& d = distance[static_cast<std::size_t>(y) * w + x];
      if (d == 0) continue;
      d = std::min({d, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
      deepest = std::max(deepest, d);
    }
  }
  // A run of n pixels across has its middle n/2 pixels from the outside.
  return deepest == 0 ? 0.0 : 2.0 * deepest / 3.0 - 1.0;
}

double Overlap(const Picture& a, const Picture& b) {
  long both = 0, either = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      both += a.Inked(x, y) && b.Inked(x, y);
      either += a.Inked(x, y) || b.Inked(x, y);
    }
  }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

struct FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  explicit FreeType(const JudgedFont& font) {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(library, font.file.c_str(), font.faceIndex, &face) != 0 ||
        FT_Set_Char_Size(face, 0, kKernelPoints * 64, kKernelResolution, kKernelResolution) != 0) {
      FT_Done_FreeType(library);
      throw std::runtime_error("FreeType cannot open " + font.file);
    }
  }
  ~FreeType() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
};

// Where the kernel's layout puts the glyph of a one-character text, in model units.
struct Corner {
  double x = 0.0, y = 0.0;
};
Corner LayoutCorner(Font_FTFont& kernelFont, char32_t character, double scale) {
  Font_TextFormatter formatter;
  formatter.SetupAlignment(Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
  formatter.Reset();
  formatter.Append(NCollection_String(Utf8Of(character).c_str()), kernelFont);
  formatter.Format();
  const NCollection_Vec2<Standard_ShortReal>& corner = formatter.BottomLeft(0);
  return {corner.x() * scale, corner.y() * scale};
}

GlyphJudgement Judge(FreeType& freeType, Font_FTFont& kernelFont, char32_t character, double fontSize,
                     const PlacedText& text) {
  GlyphJudgement judgement;
  judgement.character = character;
  judgement.warned = !text.macroWarnings.empty();
  const Solids solids = SolidsOf(text);
  judgement.failed = !text.built || solids.solids.empty();
  if (judgement.failed) return judgement;

  if (FT_Load_Char(freeType.face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    throw std::runtime_error("FreeType cannot load a glyph");
  }
  FT_Outline& outline = freeType.face->glyph->outline;
  const double scale = fontSize / kKernelResolution;  // model units per pixel of the kernel's size
  const Corner corner = LayoutCorner(kernelFont, character, scale);
  FT_BBox inkBox;
  FT_Outline_Get_BBox(&outline, &inkBox);
  Box fontBox;
  fontBox.Add(inkBox.xMin / 64.0 * scale + corner.x, inkBox.yMin / 64.0 * scale + corner.y);
  fontBox.Add(inkBox.xMax / 64.0 * scale + corner.x, inkBox.yMax / 64.0 * scale + corner.y);
  // Letters reach far beyond the glyph (a vertex kilometres away): nothing to draw.
  const Box& macroBox = solids.box;
  if (macroBox.minX < fontBox.minX - fontSize || macroBox.maxX > fontBox.maxX + fontSize ||
      macroBox.minY < fontBox.minY - fontSize || macroBox.maxY > fontBox.maxY + fontSize) {
    judgement.thickestDifference = HUGE_VAL;
    return judgement;
  }
  Box both = fontBox;
  both.Add(macroBox.minX, macroBox.minY);
  both.Add(macroBox.maxX, macroBox.maxY);
  const double pixel = fontSize / kEmPixels;
  Picture font = Blank(both, pixel);
  Picture macro = font;
  for (short i = 0; i < outline.n_points; ++i) {
    FT_Vector& p = outline.points[i];
    p.x = PixelPos(p.x / 64.0 * scale + corner.x, font.x0, pixel);
    p.y = PixelPos(p.y / 64.0 * scale + corner.y, font.y0, pixel);
  }
  Draw(freeType.library, outline, font);
  for (const auto& solid : solids.solids) {
    if (!solid.empty()) DrawLoops(freeType.library, solid, macro);
  }
  judgement.overlap = Overlap(font, macro);
  judgement.thickestDifference = ThickestDifference(font, macro) / kEmPixels;
  return judgement;
}

std::vector<char32_t> Gb2312Rows(int firstRow, int lastRow) {
  std::vector<char32_t> characters;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      const char pair[2] = {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
      const std::vector<TextPiece> pieces = DecodeTextPieces(std::string(pair, 2), TextEncoding::kCodePage936);
      if (pieces.size() == 1 && !pieces[0].bad && (pieces[0].character < 0xE000 || pieces[0].character > 0xF8FF)) {
        characters.push_back(pieces[0].character);
      }
    }
  }
  return characters;
}

}  // namespace

std::vector<char32_t> Gb2312Level1() { return Gb2312Rows(16, 55); }
std::vector<char32_t> Gb2312Symbols() { return Gb2312Rows(1, 9); }

LetteringRun JudgeLettering(const JudgedFont& font, double height, const std::vector<char32_t>& characters,
                            const std::string& binary) {
  FreeType freeType(font);
  const double fontSize = kFontSizeFactor * height;
  Font_FTFont kernelFont;
  if (!kernelFont.Init(font.file.c_str(), Font_FTFontParams(kKernelPoints, kKernelResolution),
                       static_cast<Standard_Integer>(font.faceIndex))) {
    throw std::runtime_error("the kernel cannot open " + font.file);
  }
  std::vector<char32_t> judged;
  std::vector<JobItem> items;
  for (const char32_t c : characters) {
    // A glyph the font draws nothing for (a blank, or an empty glyph that another
    // font fills in) has no picture to judge by.
    if (FT_Get_Char_Index(freeType.face, c) == 0 ||
        FT_Load_Char(freeType.face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        freeType.face->glyph->outline.n_contours <= 0) {
      continue;
    }
    judged.push_back(c);
    items.push_back({Utf8Of(c), "0 0 0", "0 -10 0", std::to_string(height)});
  }
  LetteringRun result;
  JobHead head;
  head.font = font.family;
  head.utf8 = true;
  JobRun run;
  if (binary.empty()) {
    run = RunJob(TextBatchJob(head, items));
  } else {
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), TextBatchJob(head, items));
    run.run = RunScript(work.path, "'" + binary + "' > /dev/null");
    run.macro = ReadBytes(work.File("VornText.mac"));
  }
  result.run = std::move(run.run);
  const preview::MacroReading reading = preview::ReadMacro(run.macro);
  for (const preview::MacroFault& fault : reading.faults) {
    result.faults.push_back(std::to_string(fault.line) + ": " + fault.what);
  }
  if (reading.model.texts.size() != judged.size()) {
    throw std::runtime_error("the macro holds " + std::to_string(reading.model.texts.size()) + " texts for " +
                             std::to_string(judged.size()) + " characters");
  }
  for (std::size_t i = 0; i < judged.size(); ++i) {
    const PlacedText& text = reading.model.texts[i].text;
    result.glyphs.push_back(Judge(freeType, kernelFont, judged[i], fontSize, text));
    result.vertices += SolidsOf(text).vertices;
  }
  return result;
}

}  // namespace vorntext::test
