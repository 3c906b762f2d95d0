#include "glyphs/GlyphContours.h"

#include <algorithm>
#include <cmath>

#include <Font_FTFont.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

namespace vorntext {
namespace {

// A curve piece is cut into at most this many chords: the pieces of a glyph are a few
// hundredths of an em long, and even a bound of a millionth of the em needs fewer.
constexpr int kMaxStepsPerPiece = 4096;

int Steps(double secondDifference, double factor, double bound) {
  const double steps = std::ceil(std::sqrt(secondDifference * factor / bound));
  return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxStepsPerPiece)));
}

// The even steps that keep each chord of a quadratic, or a cubic, piece within the
// bound (the header's rule).
int ConicSteps(const gp_XY& p0, const gp_XY& p1, const gp_XY& p2, double bound) {
  return Steps((p0 - 2.0 * p1 + p2).Modulus(), 0.25, bound);
}
int CubicSteps(const gp_XY& p0, const gp_XY& p1, const gp_XY& p2, const gp_XY& p3, double bound) {
  return Steps(std::max((p0 - 2.0 * p1 + p2).Modulus(), (p1 - 2.0 * p2 + p3).Modulus()), 0.75, bound);
}

struct Flattening {
  double scaleX = 1.0, scaleY = 1.0;  // font units (26.6) to model units
  gp_XY corner;
  double bound = 1.0;
  gp_XY last;
  GlyphContours* glyph = nullptr;
  // The tangents at the current contour's on-curve point last reached (into it) and at
  // its first point (out of it), for its corners; zero while not known.
  gp_XY in{0.0, 0.0}, firstOut{0.0, 0.0};

  gp_XY At(const FT_Vector* v) const { return gp_XY(v->x * scaleX, v->y * scaleY) + corner; }
  void Add(const gp_XY& p) {
    glyph->contours.back().push_back(p);
    glyph->corners.back().push_back(false);
    last = p;
  }
  // A piece leaves the last point along out and reaches its end along into.
  void Piece(const gp_XY& out, const gp_XY& into) {
    if (glyph->contours.back().size() == 1) firstOut = out;
    if (Turns(in, out)) glyph->corners.back().back() = true;
    in = into;
  }
  static bool Turns(const gp_XY& a, const gp_XY& b) {
    if (a.Modulus() == 0.0 || b.Modulus() == 0.0) return false;
    const double dot = a.Dot(b);
    return dot <= 0.0 || std::fabs(a.Crossed(b)) > kCornerTangent * dot;
  }
  // Where the contour closes on its first point: the last piece's tangent into it
  // against the first piece's out of it.
  void Close() {
    if (glyph->contours.empty() || glyph->contours.back().empty()) return;
    if (Turns(in, firstOut)) glyph->corners.back().front() = true;
  }
};

// The first of the directions that is not zero (a control point on its end point
// gives none).
gp_XY Direction(const gp_XY& a, const gp_XY& b) { return a.Modulus() > 0.0 ? a : b; }

int MoveTo(const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  f.Close();
  f.glyph->contours.emplace_back();
  f.glyph->corners.emplace_back();
  f.in = f.firstOut = gp_XY(0.0, 0.0);
  f.Add(f.At(to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  const gp_XY p = f.At(to);
  f.Piece(p - f.last, p - f.last);
  f.Add(p);
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  const gp_XY p0 = f.last, p1 = f.At(control), p2 = f.At(to);
  f.Piece(Direction(p1 - p0, p2 - p0), Direction(p2 - p1, p2 - p0));
  const int n = ConicSteps(p0, p1, p2, f.bound);
  for (int k = 1; k < n; ++k) {
    const double t = static_cast<double>(k) / n, s = 1.0 - t;
    f.Add(s * s * p0 + 2.0 * s * t * p1 + t * t * p2);
  }
  f.Add(p2);
  return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  const gp_XY p0 = f.last, p1 = f.At(control1), p2 = f.At(control2), p3 = f.At(to);
  f.Piece(Direction(p1 - p0, Direction(p2 - p0, p3 - p0)), Direction(p3 - p2, Direction(p3 - p1, p3 - p0)));
  const int n = CubicSteps(p0, p1, p2, p3, f.bound);
  for (int k = 1; k < n; ++k) {
    const double t = static_cast<double>(k) / n, s = 1.0 - t;
    f.Add(s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3);
  }
  f.Add(p3);
  return 0;
}

// The points a tracing puts on the outline, counted only.
struct Count {
  double scaleX = 1.0, scaleY = 1.0;
  double bound = 1.0;
  FT_Vector last{0, 0};
  std::size_t points = 0;

  gp_XY At(const FT_Vector* v) const { return gp_XY(v->x * scaleX, v->y * scaleY); }
  static int MoveOrLine(const FT_Vector* to, void* user) {
    auto& c = *static_cast<Count*>(user);
    c.last = *to;
    ++c.points;
    return 0;
  }
  static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& c = *static_cast<Count*>(user);
    const gp_XY p0 = c.At(&c.last), p1 = c.At(control), p2 = c.At(to);
    c.points += static_cast<std::size_t>(ConicSteps(p0, p1, p2, c.bound));
    c.last = *to;
    return 0;
  }
  static int Cubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto& c = *static_cast<Count*>(user);
    const gp_XY p0 = c.At(&c.last), p1 = c.At(control1), p2 = c.At(control2), p3 = c.At(to);
    c.points += static_cast<std::size_t>(CubicSteps(p0, p1, p2, p3, c.bound));
    c.last = *to;
    return 0;
  }
};

}  // namespace

std::size_t TracedPoints(StdPrs_BRepFont& font, const FT_Outline_& outline, double bound) {
  Count count;
  count.scaleX = font.Scale() * font.FTFont()->WidthScaling() / 64.0;
  count.scaleY = font.Scale() / 64.0;
  count.bound = bound;
  FT_Outline_Funcs funcs{};
  funcs.move_to = Count::MoveOrLine;
  funcs.line_to = Count::MoveOrLine;
  funcs.conic_to = Count::Conic;
  funcs.cubic_to = Count::Cubic;
  // One FreeType cannot walk is traced into nothing (FontContours gives it no contours).
  if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &count) != 0) return 0;
  return count.points;
}

GlyphContours FontContours(StdPrs_BRepFont& font, std::uint32_t character, const gp_XY& corner, double bound) {
  GlyphContours glyph;
  const FT_Outline* outline = font.FTFont()->renderGlyphOutline(character);
  if (!outline || outline->n_contours <= 0) return glyph;
  glyph.rule = (outline->flags & FT_OUTLINE_EVEN_ODD_FILL) != 0 ? FillRule::kEvenOdd : FillRule::kNonZero;
  // As the kernel reads an outline point: its scale per 26.6 unit, widths scaled.
  const double scaleX = font.Scale() * font.FTFont()->WidthScaling() / 64.0;
  const double scaleY = font.Scale() / 64.0;
  for (short c = 0, first = 0; c < outline->n_contours; first = static_cast<short>(outline->contours[c++] + 1)) {
    FT_Outline one = *outline;
    one.n_contours = 1;
    one.n_points = static_cast<short>(outline->contours[c] - first + 1);
    one.points = outline->points + first;
    one.tags = outline->tags + first;
    short end = static_cast<short>(one.n_points - 1);
    one.contours = &end;
    FT_BBox box;
    if (one.n_points < 3 || FT_Outline_Get_BBox(&one, &box) != 0) {
      glyph.boxes.emplace_back();
      continue;
    }
    glyph.boxes.push_back(ContourBox{gp_XY(box.xMin * scaleX, box.yMin * scaleY) + corner,
                                     gp_XY(box.xMax * scaleX, box.yMax * scaleY) + corner});
  }
  Flattening flattening;
  flattening.scaleX = scaleX;
  flattening.scaleY = scaleY;
  flattening.corner = corner;
  flattening.bound = bound;
  flattening.glyph = &glyph;
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;
  // An outline that FreeType cannot walk (a damaged glyph) gives no contours, never a
  // part of them: its glyph builds nothing of its own and is said to.
  if (FT_Outline_Decompose(const_cast<FT_Outline*>(outline), &funcs, &flattening) != 0) return {};
  flattening.Close();
  for (std::size_t c = 0; c < glyph.contours.size(); ++c) {
    std::vector<gp_XY>& contour = glyph.contours[c];
    if (contour.size() > 1 && contour.front().IsEqual(contour.back(), 0.0)) {
      contour.pop_back();
      glyph.corners[c].pop_back();
    }
  }
  return glyph;
}

}  // namespace vorntext
