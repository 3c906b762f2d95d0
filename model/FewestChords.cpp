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

// The chord's greatest offset from the points between its ends, signed to its left;
// 0 where points lie on both sides of it (the outline turns the other way within it).
double Sag(const std::vector<TracedPoint>& contour, std::size_t a, std::size_t steps) {
  const std::size_t n = contour.size();
  const TracedPoint& p = contour[a];
  const TracedPoint& q = contour[(a + steps) % n];
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return 0.0;
  double left = 0.0, right = 0.0;
  for (std::size_t k = 1; k < steps; ++k) {
    const TracedPoint& r = contour[(a + k) % n];
    const double offset = (dx * (r.y - p.y) - dy * (r.x - p.x)) / length;
    left = std::max(left, offset);
    right = std::min(right, offset);
  }
  if (left > 0.0 && right < 0.0) return 0.0;
  return left > 0.0 ? left : right;
}

}  // namespace

std::vector<TracedPoint> FewestChords(const std::vector<TracedPoint>& contour, double bound, double traced) {
  const std::size_t n = contour.size();
  if (n < 4) return contour;
  const double reach = std::max(0.0, bound - traced);
  std::size_t start = 0;
  while (start < n && !contour[start].corner) ++start;
  if (start == n) start = 0;
  std::vector<std::size_t> ends;  // steps from the start
  // Each step reaches as far as it can, but never past the next corner or the start.
  std::size_t at = 0;
  while (at < n) {
    ends.push_back(at);
    std::size_t limit = at + 1;
    while (limit < n && !contour[(start + limit) % n].corner) ++limit;
    std::size_t steps = 1;
    while (at + steps < limit && Keeps(contour, (start + at) % n, steps + 1, reach)) ++steps;
    at += steps;
  }
  const std::size_t m = ends.size();
  std::vector<double> sags(m);
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t steps = (i + 1 < m ? ends[i + 1] : n) - ends[i];
    sags[i] = Sag(contour, (start + ends[i]) % n, steps);
  }
  std::vector<TracedPoint> kept;
  kept.reserve(m);
  for (std::size_t i = 0; i < m; ++i) {
    TracedPoint point = contour[(start + ends[i]) % n];
    const double before = sags[(i + m - 1) % m], after = sags[i];
    // Between two chords that bend the same way, the point moves off the outline
    // toward the bend by half the larger sag: the chords then cross the outline
    // instead of cutting inside it, each within the larger of its own sag and half the
    // other's on either side (so within the bound), and a round glyph keeps its area
    // (a thin ring its thickness) at the same points.
    if (!point.corner && m >= 3 && before * after > 0.0) {
      const TracedPoint& previous = contour[(start + ends[(i + m - 1) % m]) % n];
      const TracedPoint& next = contour[(start + ends[(i + 1) % m]) % n];
      const auto leftNormal = [](const TracedPoint& a, const TracedPoint& b, double& nx, double& ny) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        nx = length > 0.0 ? -dy / length : 0.0;
        ny = length > 0.0 ? dx / length : 0.0;
      };
      double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
      leftNormal(previous, point, ax, ay);
      leftNormal(point, next, bx, by);
      const double nx = ax + bx, ny = ay + by;
      const double length = std::sqrt(nx * nx + ny * ny);
      if (length > 0.0) {
        const double shift = 0.5 * std::max(std::fabs(before), std::fabs(after)) * (after > 0.0 ? 1.0 : -1.0);
        point.x += shift * nx / length;
        point.y += shift * ny / length;
      }
    }
    kept.push_back(point);
  }
  return kept;
}

}  // namespace vorntext
