#include "model/FewestChords.h"

#include <algorithm>
#include <cmath>

namespace vorntext {
namespace {

// Whether the chord from point a to the point `steps` further round keeps every point
// between within the reach of it and in order along it.
bool Keeps(const std::vector<TracedPoint>& contour, std::size_t a, std::size_t steps, double reach) {
  const std::size_t n = contour.size();
  const TracedPoint& p = contour[a];
  const TracedPoint& q = contour[(a + steps) % n];
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length2 = dx * dx + dy * dy;
  const double length = std::sqrt(length2);
  double last = 0.0;
  for (std::size_t k = 1; k < steps; ++k) {
    const TracedPoint& r = contour[(a + k) % n];
    const double rx = r.x - p.x, ry = r.y - p.y;
    if (length2 == 0.0) {
      if (std::sqrt(rx * rx + ry * ry) > reach) return false;
      continue;
    }
    const double along = (rx * dx + ry * dy) / length2;
    const double t = std::clamp(along, 0.0, 1.0);
    // In order along the chord, within a reach's slack: a chord across a bend that
    // doubles back would pass far from the outline between its points.
    // Plain arithmetic, rounded alike by every system's library (hypot is not).
    const double ox = rx - t * dx, oy = ry - t * dy;
    if (std::sqrt(ox * ox + oy * oy) > reach || along < last - reach / length) return false;
    last = std::max(last, along);
  }
  return true;
}

}  // namespace

std::vector<TracedPoint> FewestChords(const std::vector<TracedPoint>& contour, double bound, double traced) {
  const std::size_t n = contour.size();
  if (n < 4) return contour;
  const double reach = std::max(0.0, bound - traced);
  std::size_t start = 0;
  while (start < n && !contour[start].corner) ++start;
  if (start == n) start = 0;
  std::vector<TracedPoint> kept;
  // Each step reaches as far as it can, but never past the next corner or the start.
  std::size_t at = 0;  // steps from the start
  while (at < n) {
    kept.push_back(contour[(start + at) % n]);
    std::size_t limit = at + 1;
    while (limit < n && !contour[(start + limit) % n].corner) ++limit;
    std::size_t steps = 1;
    while (at + steps < limit && Keeps(contour, (start + at) % n, steps + 1, reach)) ++steps;
    at += steps;
  }
  return kept;
}

}  // namespace vorntext
