/*
 * Turns one character's FreeType outline into polygons, plus a box for each contour. FontContours
 * measures the boxes first, one contour at a time, then hands the whole outline to
 * FT_Outline_Decompose, whose callbacks append points to the result through a shared Flattening.
 * The callbacks rely on FreeType's order: a move opens a contour before any piece adds to it, and
 * a piece starts where the previous one ended.
 */
#include "outline/GlyphContours.h"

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

struct Flattening {
  double scaleX = 1.0, scaleY = 1.0;  // font units (26.6) to model units
  gp_XY corner;
  double bound = 1.0;
  // In model units with corner already added. FreeType passes a curve's control and end points but
  // not its start, so the curve callbacks take P0 from here.
  gp_XY last;
  GlyphContours* glyph = nullptr;

  gp_XY At(const FT_Vector* v) const { return gp_XY(v->x * scaleX, v->y * scaleY) + corner; }
  void Add(const gp_XY& p) {
    glyph->contours.back().push_back(p);
    last = p;
  }
  // The deviation of a chord falls with the square of the step count, hence the root: a second
  // difference of 0.08 with factor 0.25 and bound 0.001 gives sqrt(20), so 5 steps. A straight,
  // evenly spaced piece gives 0 and is raised to 1. The clamp works on the double, before the
  // cast, because a tiny bound can give a value too large for an int.
  int Steps(double secondDifference, double factor) const {
    const double steps = std::ceil(std::sqrt(secondDifference * factor / bound));
    return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxStepsPerPiece)));
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  f.glyph->contours.emplace_back();
  f.Add(f.At(to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  f.Add(f.At(to));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  const gp_XY p0 = f.last, p1 = f.At(control), p2 = f.At(to);
  const int n = f.Steps((p0 - 2.0 * p1 + p2).Modulus(), 0.25);
  for (int k = 1; k < n; ++k) {
    const double t = static_cast<double>(k) / n, s = 1.0 - t;
    f.Add(s * s * p0 + 2.0 * s * t * p1 + t * t * p2);
  }
  // The end point is added as given, not evaluated at t = 1, so rounding cannot shift it and the
  // next piece starts exactly there. With n = 1 it is the only point added.
  f.Add(p2);
  return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto& f = *static_cast<Flattening*>(user);
  const gp_XY p0 = f.last, p1 = f.At(control1), p2 = f.At(control2), p3 = f.At(to);
  const double second = std::max((p0 - 2.0 * p1 + p2).Modulus(), (p1 - 2.0 * p2 + p3).Modulus());
  const int n = f.Steps(second, 0.75);
  for (int k = 1; k < n; ++k) {
    const double t = static_cast<double>(k) / n, s = 1.0 - t;
    f.Add(s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3);
  }
  f.Add(p3);
  return 0;
}

}  // namespace

GlyphContours FontContours(StdPrs_BRepFont& font, std::uint32_t character, const gp_XY& corner, double bound) {
  GlyphContours glyph;
  const FT_Outline* outline = font.FTFont()->renderGlyphOutline(character);
  if (!outline || outline->n_contours <= 0) return glyph;
  glyph.evenOdd = (outline->flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
  // As the kernel reads an outline point: its scale per 26.6 unit, widths scaled.
  const double scaleX = font.Scale() * font.FTFont()->WidthScaling() / 64.0;
  const double scaleY = font.Scale() / 64.0;
  // contours[c] is the index of a contour's last point, so the next one starts one past it: ends 3
  // and 7 give first = 0, then 4, with four points each. The step also runs after the continue
  // below.
  for (short c = 0, first = 0; c < outline->n_contours; first = static_cast<short>(outline->contours[c++] + 1)) {
    FT_Outline one = *outline;
    one.n_contours = 1;
    one.n_points = static_cast<short>(outline->contours[c] - first + 1);
    one.points = outline->points + first;
    one.tags = outline->tags + first;
    // The one-contour view borrows the outline's points and tags, but its end index must count
    // from its own first point.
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
  FT_Outline_Decompose(const_cast<FT_Outline*>(outline), &funcs, &flattening);
  for (std::vector<gp_XY>& contour : glyph.contours) {
    // FreeType closes a contour with a piece back to its start, so that point arrives twice. Both
    // copies come from the same coordinates through At, so a tolerance of zero finds the repeat.
    if (contour.size() > 1 && contour.front().IsEqual(contour.back(), 0.0)) contour.pop_back();
  }
  return glyph;
}

}  // namespace vorntext
