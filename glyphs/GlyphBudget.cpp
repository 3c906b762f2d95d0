/*
 * Weighs a glyph's outline against fixed limits, cheap tests first: the counts, then the control
 * box, then the crossings, then the traced points, and the first limit exceeded ends the work. The
 * crossings come from a sweep: contours become segments with their ends ordered by x, the segments
 * are sorted by left end, and each is tested against the earlier ones that still reach it.
 */
#include "glyphs/GlyphBudget.h"

#include <algorithm>
#include <vector>

#include FT_OUTLINE_H

#include "glyphs/GlyphContours.h"

namespace vorntext {
namespace {

struct Segment {
  double x0, y0, x1, y1;  // x0 <= x1
  double minY, maxY;
  int contour;
  int index;  // in its contour
  int count;  // its contour's segments
};

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Whether two segments cross properly (each one's ends strictly on both sides of the
// other): neighbours on a contour share an end and never count.
bool Crosses(const Segment& a, const Segment& b) {
  // Each product's sign tells the side of a line a point lies on. For (0,0)-(2,2) and (0,2)-(2,0)
  // they are 4, -4, -4 and 4, a crossing; an end touching the other line gives 0 and counts as
  // none.
  const double d1 = Cross(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0), d2 = Cross(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1);
  const double d3 = Cross(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0), d4 = Cross(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool Neighbours(const Segment& a, const Segment& b) {
  if (a.contour != b.contour) return false;
  const int d = std::abs(a.index - b.index);
  // The last segment closes onto the first: of 4 segments, 0 and 3 are neighbours too.
  return d == 1 || d == a.count - 1;
}

}  // namespace

std::size_t ControlPolygonCrossings(const FT_Outline& outline, std::size_t limit) {
  std::vector<Segment> segments;
  for (int c = 0, first = 0; c < outline.n_contours; first = outline.contours[c++] + 1) {
    const int last = outline.contours[c];
    const int count = last - first + 1;
    // Skipping is harmless to the walk, since the loop header moves first past this contour's last
    // point either way.
    if (count < 3) continue;
    for (int i = first; i <= last; ++i) {
      const FT_Vector& p = outline.points[i];
      const FT_Vector& q = outline.points[i == last ? first : i + 1];
      Segment s{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(q.x),
                static_cast<double>(q.y), 0, 0, c, i - first, count};
      if (s.x1 < s.x0) std::swap(s.x0, s.x1), std::swap(s.y0, s.y1);
      s.minY = std::min(s.y0, s.y1), s.maxY = std::max(s.y0, s.y1);
      segments.push_back(s);
    }
  }
  // The sweep rests on this order: a segment ending left of the current one's start cannot meet a
  // later one either, so it is dropped for good. The pointers in active need segments left
  // unchanged from here on.
  std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.x0 < b.x0; });
  // A sweep from left to right: each segment against those whose x range it meets.
  std::vector<const Segment*> active;
  std::size_t crossings = 0;
  for (const Segment& s : segments) {
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Segment* a) { return a->x1 < s.x0; }),
                 active.end());
    for (const Segment* a : active) {
      if (a->maxY < s.minY || s.maxY < a->minY || Neighbours(*a, s)) continue;
      // The return value stops at limit + 1, enough to tell that the limit is passed: with a limit
      // of 2000, the 2001st crossing ends the sweep.
      if (Crosses(*a, s) && ++crossings > limit) return crossings;
    }
    active.push_back(&s);
  }
  return crossings;
}

bool WithinGlyphBudget(StdPrs_BRepFont& font, const FT_Outline& outline, double fontSize, double tracing) {
  if (outline.n_contours > kMaxGlyphContours || outline.n_points > kMaxGlyphPoints) return false;
  // The control points' box holds the curves'.
  FT_BBox box;
  FT_Outline_Get_CBox(const_cast<FT_Outline*>(&outline), &box);
  const double toModel = font.Scale() / 64.0;
  const double across = static_cast<double>(std::max(box.xMax - box.xMin, box.yMax - box.yMin)) * toModel;
  // At a font size of 100 a glyph may span 3200 model units; a size of zero or less gives no
  // measure, so the test is skipped.
  if (fontSize > 0.0 && across > kMaxGlyphEms * fontSize) return false;
  return ControlPolygonCrossings(outline, kMaxGlyphCrossings) <= kMaxGlyphCrossings &&
         TracedPoints(font, outline, tracing) <= kMaxGlyphTracedPoints;
}

}  // namespace vorntext
