#include "judge/LetteringJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include <Font_FTFont.hxx>
#include <clipper.hpp>
#include <Font_TextFormatter.hxx>
#include <NCollection_String.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include "model/LoopValidity.h"
#include "glyphs/ChordBound.h"
#include "glyphs/GlyphOutline.h"
#include "platform/Invocation.h"
#include "preview/MacroReader.h"
#include "text/TextEncoding.h"
#include "text/Utf8Text.h"

namespace vorntext::test {
namespace {

// The kernel's glyph fonts load every glyph at 72 points and 4,800 dots per inch,
// unhinted, and scale it to the font size (0.6 x the text height).
constexpr unsigned kKernelPoints = 72;
constexpr unsigned kKernelResolution = 4800;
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

// Counters in Clipper's integers: 2^20 to the em, far finer than a visible counter.
constexpr double kCounterUnitsPerEm = 1 << 20;

ClipperLib::IntPoint CounterPoint(double x, double y, double unit) {
  return {static_cast<ClipperLib::cInt>(std::llround(x / unit)), static_cast<ClipperLib::cInt>(std::llround(y / unit))};
}

// The polygons' union under the rule: its area, outer boundaries one way and holes
// the other, and its holes of at least kCounterArea em² each, all run one way.
struct Fill {
  ClipperLib::Paths area;
  ClipperLib::Paths counters;
  // Its boundaries, but for slivers of less than kCounterArea em² (where two contours
  // run along each other the flattening may leave one): the outline chords are held to.
  ClipperLib::Paths boundaries;
  // Every boundary, slivers too: what the other outline may be held against. A slit of
  // the font's outline that the macro cuts as a sliver of a hole, its mouth closed
  // within the bound, is as near to the macro's boundary as to the font's.
  ClipperLib::Paths allBoundaries;
};
Fill FillOf(const ClipperLib::Paths& paths, ClipperLib::PolyFillType rule) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, rule, rule);
  Fill fill;
  ClipperLib::PolyTreeToPaths(tree, fill.area);
  const double least = kCounterArea * kCounterUnitsPerEm * kCounterUnitsPerEm;
  ClipperLib::Paths holes;
  for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
    fill.allBoundaries.push_back(node->Contour);
    if (std::fabs(ClipperLib::Area(node->Contour)) < least) continue;
    fill.boundaries.push_back(node->Contour);
    if (node->IsHole()) holes.push_back(node->Contour);
  }
  for (ClipperLib::Path& hole : holes) {
    if (!ClipperLib::Orientation(hole)) ClipperLib::ReversePath(hole);
  }
  fill.counters = std::move(holes);
  return fill;
}

double PathLength(const ClipperLib::Path& path) {
  double length = 0.0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const ClipperLib::IntPoint& a = path[i];
    const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
    length += std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
  }
  return length;
}

// The counters of one side that the other side's ink covers: those at least thick (in
// Clipper units; twice the area over the perimeter, a slot's width) of which the ink
// covers more than four fifths. Chords within the bound cover at most a bound from
// each side, two thirds of a counter three bounds thick.
int CoveredCounters(const ClipperLib::Paths& counters, const ClipperLib::Paths& ink, double thick) {
  int covered = 0;
  for (const ClipperLib::Path& counter : counters) {
    const double area = std::fabs(ClipperLib::Area(counter));
    if (2.0 * area / PathLength(counter) < thick) continue;
    ClipperLib::Clipper clipper;
    clipper.AddPath(counter, ClipperLib::ptSubject, true);
    clipper.AddPaths(ink, ClipperLib::ptClip, true);
    ClipperLib::Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double inked = 0.0;
    for (const ClipperLib::Path& part : common) inked += ClipperLib::Area(part);
    if (std::fabs(inked) > 0.8 * area) ++covered;
  }
  return covered;
}

double SegmentDistance(double px, double py, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
  const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
  const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

// How far the boundary of one area strays from the other's at most: every edge of
// from walked in steps of at most step (Clipper units), each point held against the
// edges of to near it, found through a grid of cells four steps wide (and against all
// of them where none is that near).
double Strays(const ClipperLib::Paths& from, const ClipperLib::Paths& to, double step) {
  using Edge = std::pair<ClipperLib::IntPoint, ClipperLib::IntPoint>;
  const double cell = 4.0 * step;
  std::map<std::pair<long long, long long>, std::vector<Edge>> grid;
  std::vector<Edge> all;
  const auto cellOf = [cell](double v) { return static_cast<long long>(std::floor(v / cell)); };
  for (const ClipperLib::Path& path : to) {
    for (std::size_t j = 0; j < path.size(); ++j) {
      const Edge edge{path[j], path[(j + 1) % path.size()]};
      all.push_back(edge);
      const long long x0 = cellOf(static_cast<double>(std::min(edge.first.X, edge.second.X)));
      const long long x1 = cellOf(static_cast<double>(std::max(edge.first.X, edge.second.X)));
      const long long y0 = cellOf(static_cast<double>(std::min(edge.first.Y, edge.second.Y)));
      const long long y1 = cellOf(static_cast<double>(std::max(edge.first.Y, edge.second.Y)));
      for (long long x = x0; x <= x1; ++x) {
        for (long long y = y0; y <= y1; ++y) grid[{x, y}].push_back(edge);
      }
    }
  }
  const auto nearestOf = [&](double px, double py) {
    double nearest = HUGE_VAL;
    const long long cx = cellOf(px), cy = cellOf(py);
    for (long long x = cx - 1; x <= cx + 1; ++x) {
      for (long long y = cy - 1; y <= cy + 1; ++y) {
        const auto found = grid.find({x, y});
        if (found == grid.end()) continue;
        for (const Edge& e : found->second) nearest = std::min(nearest, SegmentDistance(px, py, e.first, e.second));
      }
    }
    if (nearest <= cell) return nearest;  // every edge within a cell lies in those nine
    for (const Edge& e : all) nearest = std::min(nearest, SegmentDistance(px, py, e.first, e.second));
    return nearest;
  };
  double worst = 0.0;
  for (const ClipperLib::Path& path : from) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      const ClipperLib::IntPoint& a = path[i];
      const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
      const double length = std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
      const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
      for (int k = 0; k < steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        worst = std::max(worst, nearestOf(a.X + t * static_cast<double>(b.X - a.X), a.Y + t * static_cast<double>(b.Y - a.Y)));
      }
    }
  }
  return worst;
}

// The font's outline flattened into Clipper units of a model-unit grid: each point of
// the outline (26.6 units) at scale model units each, moved to the glyph's corner;
// each quadratic or cubic piece in 64 straight steps.
struct Flattened {
  ClipperLib::Paths paths;
  double scale = 1.0, cornerX = 0.0, cornerY = 0.0, unit = 1.0;
  double lastX = 0.0, lastY = 0.0;  // outline units
  void Add(double x, double y) {
    paths.back().push_back(CounterPoint(x / 64.0 * scale + cornerX, y / 64.0 * scale + cornerY, unit));
    lastX = x, lastY = y;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  Flattened& f = *static_cast<Flattened*>(user);
  f.paths.emplace_back();
  f.Add(static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  static_cast<Flattened*>(user)->Add(static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}
int CurveTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Flattened& f = *static_cast<Flattened*>(user);
  const double x0 = f.lastX, y0 = f.lastY;
  for (int k = 1; k <= 64; ++k) {
    const double t = k / 64.0, u = 1.0 - t;
    if (c2) {
      f.Add(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
            u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    } else {
      f.Add(u * u * x0 + 2 * u * t * c1->x + t * t * to->x, u * u * y0 + 2 * u * t * c1->y + t * t * to->y);
    }
  }
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) { return CurveTo(control, nullptr, to, user); }

// The font's own fill of the glyph's outline, placed as the text puts
// it, in the Clipper units of unit model units.
Fill FontFill(FT_Outline& outline, double scale, double cornerX, double cornerY, double unit) {
  Flattened flat;
  flat.scale = scale, flat.cornerX = cornerX, flat.cornerY = cornerY, flat.unit = unit;
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CurveTo, 0, 0};
  if (FT_Outline_Decompose(&outline, &funcs, &flat) != 0) throw std::runtime_error("FreeType cannot walk an outline");
  const bool evenOdd = (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
  return FillOf(flat.paths, evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
}

// What the macro builds, in Clipper's units of fontSize / kCounterUnitsPerEm: each
// face's outer loop less every hole tied to it (a negative extrusion cuts its own
// extrusion wherever it reaches, also where holes overlap or stand out of the outer
// loop), each further loop solid, all together. Outer boundaries run one way and
// holes the other, so that the non-zero rule fills the area.
ClipperLib::Paths BuiltArea(const Solids& solids, double fontSize) {
  const double unit = fontSize / kCounterUnitsPerEm;
  const auto pathOf = [unit](const std::vector<LoopPoint>& loop) {
    ClipperLib::Path path;
    for (const LoopPoint& p : loop) path.push_back(CounterPoint(p.x, p.y, unit));
    // Each loop stands for its inside, whichever way it runs.
    if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
    return path;
  };
  ClipperLib::Clipper all;
  for (const auto& solid : solids.solids) {
    if (solid.empty()) continue;
    ClipperLib::Clipper cut;
    cut.AddPath(pathOf(solid.front()), ClipperLib::ptSubject, true);
    for (std::size_t i = 1; i < solid.size(); ++i) cut.AddPath(pathOf(solid[i]), ClipperLib::ptClip, true);
    ClipperLib::Paths built;
    cut.Execute(ClipperLib::ctDifference, built, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    all.AddPaths(built, ClipperLib::ptSubject, true);
  }
  ClipperLib::Paths area;
  all.Execute(ClipperLib::ctUnion, area, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return area;
}

// The area drawn in the picture (Clipper's paths, in units of unit model units).
void DrawArea(FT_Library library, const ClipperLib::Paths& area, double unit, Picture& picture) {
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> ends;
  for (const ClipperLib::Path& path : area) {
    if (path.empty()) continue;
    for (const ClipperLib::IntPoint& p : path) {
      points.push_back({PixelPos(static_cast<double>(p.X) * unit, picture.x0, picture.pixel),
                        PixelPos(static_cast<double>(p.Y) * unit, picture.y0, picture.pixel)});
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
  outline.flags = FT_OUTLINE_NONE;  // the non-zero rule
  Draw(library, outline, picture);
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

GlyphJudgement Judge(FreeType& freeType, Font_FTFont& kernelFont, char32_t character, double fontSize, double bound,
                     const PlacedText& text) {
  GlyphJudgement judgement;
  judgement.character = character;
  judgement.warned = !text.warnings.empty();
  const Solids solids = SolidsOf(text);
  judgement.failed = !text.built || solids.solids.empty();
  if (judgement.failed) return judgement;

  if (FT_Load_Char(freeType.face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    throw std::runtime_error("FreeType cannot load a glyph");
  }
  FT_Outline& outline = freeType.face->glyph->outline;
  const double scale = fontSize / kKernelResolution;  // model units per pixel of the kernel's size
  const Corner corner = LayoutCorner(kernelFont, character, scale);
  const double unit = fontSize / kCounterUnitsPerEm;
  const Fill fontFill = FontFill(outline, scale, corner.x, corner.y, unit);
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
  const Fill built = FillOf(BuiltArea(solids, fontSize), ClipperLib::pftNonZero);
  // Chords within the bound narrow a counter by up to a bound from each side: one
  // three bounds thick stays open, one that thin may close or split by right.
  const double thick = 3.0 * bound / unit;
  judgement.filledCounters = CoveredCounters(fontFill.counters, built.area, thick);
  judgement.openedCounters = CoveredCounters(built.counters, fontFill.area, thick);
  const double step = 0.25 * bound / unit;
  judgement.worstChord =
      std::max(Strays(built.boundaries, fontFill.allBoundaries, step), Strays(fontFill.boundaries, built.allBoundaries, step)) *
      unit;
  Draw(freeType.library, outline, font);
  DrawArea(freeType.library, built.area, unit, macro);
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
  // The run's chord bound: the plant's own where VORNTEXT_BOUND is set for the run.
  std::string ignored;
  const ChordBound setting = ReadChordBound(EnvironmentValue(kChordBoundVariable), ignored);
  const double bound = setting.percent ? ChordBoundOf(setting, height) : std::min(1.0, height / 100.0);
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
    result.glyphs.push_back(Judge(freeType, kernelFont, judged[i], fontSize, bound, text));
    result.vertices += SolidsOf(text).vertices;
  }
  return result;
}

std::optional<JudgedFont> InstalledFont(const std::string& family) {
#ifdef _WIN32
  (void)family;
  return std::nullopt;
#else
  std::string answer;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      popen(("fc-match -f '%{family[0]}\\n%{file}\\n%{index}' '" + family + "'").c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) answer.append(buffer, n);
  const std::size_t first = answer.find('\n'), second = answer.find('\n', first + 1);
  if (second == std::string::npos || answer.substr(0, first) != family) return std::nullopt;
  return JudgedFont{family, answer.substr(first + 1, second - first - 1), std::stol(answer.substr(second + 1))};
#endif
}

std::optional<JudgedFont> JudgedFamily(const std::string& family, const std::string& file, long faceIndex) {
  if (kPosix) return InstalledFont(family);
  const std::string path = FontFolder() + file;
  if (!FileExists(path)) return std::nullopt;
  return JudgedFont{family, path, faceIndex};
}

}  // namespace vorntext::test
