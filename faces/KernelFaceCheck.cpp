#include "faces/KernelFaceCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "glyphs/GlyphContours.h"
#include "model/GlyphFill.h"

namespace vorntext {
namespace {

// The font's contours that the kernel's loops are held against are traced within
// kCheckTracingShare of the bound (GlyphContours.h). A loop of the kernel's that traces
// its curve then has a box within a bound of its contour's exact box (its chords stray
// up to a bound inside the curve), every vertex within a fraction of a bound of the
// traced contour (the vertices lie on the curve), and every point of the traced contour
// within a bound of the loop (a little more for the written rounding). A curve the kernel built elsewhere (a
// glyph moved by a fiftieth of the em, a piece dropped and bridged by a straight line,
// a vertex far off) misses one of them.
constexpr double kBoxTolerance = 1.05;  // bounds
constexpr double kVertexTolerance = 0.25;  // bounds
constexpr double kContourTolerance = 1.05;  // bounds

struct Box {
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  bool Near(const Box& o, double tolerance) const {
    return std::fabs(minX - o.minX) <= tolerance && std::fabs(maxX - o.maxX) <= tolerance &&
           std::fabs(minY - o.minY) <= tolerance && std::fabs(maxY - o.maxY) <= tolerance;
  }
};

double DistanceToSegment(const gp_XY& p, const gp_XY& a, const gp_XY& b) {
  const gp_XY ab = b - a;
  const double length2 = ab.SquareModulus();
  const double t = length2 > 0.0 ? std::clamp((p - a).Dot(ab) / length2, 0.0, 1.0) : 0.0;
  return (a + t * ab - p).Modulus();
}

// Whether every point, in order along a closed curve, lies within tolerance of the
// closed polyline drawn the same way from any start. Each point is sought near the
// segment its predecessor was found at, and along the whole polyline only where it is
// not found there, so a polyline that traces the curve costs a walk along both.
bool PointsNear(const std::vector<gp_XY>& points, const std::vector<gp_XY>& line, double tolerance) {
  const std::size_t n = line.size();
  if (points.empty()) return true;
  if (n == 0) return false;
  const auto distance = [&](const gp_XY& p, std::size_t segment) {
    return DistanceToSegment(p, line[segment % n], line[(segment + 1) % n]);
  };
  const auto nearest = [&](const gp_XY& p, std::size_t from, std::size_t count, std::size_t& at) {
    double best = HUGE_VAL;
    for (std::size_t k = 0; k < count; ++k) {
      const double d = distance(p, from + k);
      if (d < best) best = d, at = (from + k) % n;
    }
    return best;
  };
  // A window that spans the segments between two points several times over.
  const std::size_t window = std::min(n, 4 + 4 * n / points.size());
  std::size_t at = 0;
  nearest(points.front(), 0, n, at);
  for (const gp_XY& p : points) {
    if (nearest(p, at + n - 2, window + 2, at) <= tolerance) continue;
    if (nearest(p, 0, n, at) > tolerance) return false;
  }
  return true;
}

// The loop's points as a reader of the macro gets them back.
std::vector<gp_XY> PointsOf(const TextLoop& loop) {
  std::vector<gp_XY> points;
  points.reserve(loop.points.size());
  for (const WrittenPoint& p : loop.points) points.emplace_back(ReadBack(p.x), ReadBack(p.y));
  if (points.size() > 1 && points.front().IsEqual(points.back(), 0.0)) points.pop_back();
  return points;
}

// Whether every loop of the faces traces one of the font's contours, each contour once.
bool LoopsTraceContours(const std::vector<TextFace>& faces, const GlyphContours& contours, double bound) {
  struct Contour {
    Box box;
    const std::vector<gp_XY>* points;
  };
  std::vector<Contour> untraced;
  for (std::size_t i = 0; i < contours.boxes.size() && i < contours.contours.size(); ++i) {
    if (!contours.boxes[i]) continue;  // the kernel builds no loop of it
    Contour& contour = untraced.emplace_back();
    contour.box.Add(contours.boxes[i]->min.X(), contours.boxes[i]->min.Y());
    contour.box.Add(contours.boxes[i]->max.X(), contours.boxes[i]->max.Y());
    contour.points = &contours.contours[i];
  }
  for (const TextFace& face : faces) {
    for (const TextLoop& loop : face.loops) {
      const std::vector<gp_XY> points = PointsOf(loop);
      Box box;
      for (const gp_XY& p : points) box.Add(p.X(), p.Y());
      const auto traced = std::find_if(untraced.begin(), untraced.end(), [&](const Contour& contour) {
        return box.Near(contour.box, kBoxTolerance * bound) &&
               PointsNear(points, *contour.points, kVertexTolerance * bound) &&
               PointsNear(*contour.points, points, kContourTolerance * bound);
      });
      if (traced == untraced.end()) return false;
      untraced.erase(traced);
    }
  }
  return untraced.empty();
}

// The lines along which the kernel's faces are held against the font's fill: half a
// bound apart, so that a hole or stroke in a wrong role is crossed twice when it is a
// bound tall (a sixtieth of the em at most), and at most 200 to the em in tall
// letters, where a bound is a small part of the em.
double FillSpacing(double fontSize) { return std::max(0.5 * DeviationBound(fontSize), fontSize / 200.0); }

}  // namespace

bool KernelFacesFill(const LineGlyph& glyph, const TextFaces& faces, double fontSize, EdgeSampleCache& samples) {
  const double bound = DeviationBound(fontSize);
  const bool remembered = samples.Keeps();
  const EdgeSampleKey place = remembered ? PlaceOf(glyph.shape) : EdgeSampleKey();
  if (remembered) {
    if (const std::optional<bool> fills = samples.GlyphFills(place)) return *fills;
  }
  const GlyphContours contours = FontContours(*glyph.font, glyph.character, glyph.corner, kCheckTracingShare * bound);
  const bool fills = faces.leftOut.empty() && LoopsTraceContours(faces.faces, contours, bound) &&
                     FacesFillTheirLoops(faces.faces, contours.rule, FillSpacing(fontSize));
  if (remembered) samples.RememberGlyphFills(place, fills);
  return fills;
}

}  // namespace vorntext
