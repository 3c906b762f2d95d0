#include "model/LoopValidity.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>

namespace vorntext {
namespace {

namespace bg = boost::geometry;

using Point = bg::model::d2::point_xy<double>;
// Clockwise and closed: the ring's first point is repeated at its end.
using Ring = bg::model::ring<Point, true, true>;

// One unit in the sixth decimal, and room for the binary representation of two
// six-decimal values and their difference.
constexpr double kWrittenUnit = 1.5e-6;

// The library computes some predicates in 64-bit integers and overflows (undefined
// behaviour) from about 5e18; far below that, and far above any coordinate the writer
// produces (a glyph of a text at the largest height is within 1e11), loops are not
// checked.
constexpr double kLargestCheckedCoordinate = 1e15;

bool Checkable(const std::vector<LoopPoint>& points) {
  return std::all_of(points.begin(), points.end(), [](const LoopPoint& p) {
    return std::fabs(p.x) <= kLargestCheckedCoordinate && std::fabs(p.y) <= kLargestCheckedCoordinate;
  });
}

struct Box {
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  bool Holds(const Box& b) const { return minX <= b.minX && minY <= b.minY && b.maxX <= maxX && b.maxY <= maxY; }
};

bool Same(const Point& a, const Point& b) { return a.x() == b.x() && a.y() == b.y(); }

// The polygon's vertices: consecutive repeats and the closing repeat dropped, then
// closed and turned clockwise, as the library's ring type wants it.
Ring PolygonRing(const std::vector<LoopPoint>& points) {
  Ring ring;
  ring.reserve(points.size() + 1);
  for (const LoopPoint& p : points) {
    if (!ring.empty() && Same(ring.back(), Point(p.x, p.y))) continue;
    ring.emplace_back(p.x, p.y);
  }
  while (ring.size() > 1 && Same(ring.back(), ring.front())) ring.pop_back();
  if (ring.size() >= 3) {
    ring.push_back(ring.front());
    if (bg::area(ring) < 0.0) std::reverse(ring.begin(), ring.end());
  }
  return ring;
}

LoopFault RingFault(const Ring& ring) {
  if (ring.size() < 4) return LoopFault::kTooFewPoints;  // three distinct points and the closing one
  if (bg::area(ring) == 0.0) return LoopFault::kNoArea;
  bg::validity_failure_type failure = bg::no_failure;
  try {
    if (bg::is_valid(ring, failure)) return LoopFault::kNone;
  } catch (const std::exception&) {
    return LoopFault::kUncheckable;  // the library's overflow, far beyond any plant model
  }
  switch (failure) {
    case bg::failure_few_points: return LoopFault::kTooFewPoints;
    case bg::failure_wrong_topological_dimension: return LoopFault::kNoArea;
    default: return LoopFault::kCrossesItself;  // self-intersections and spikes
  }
}

// The loop's own fault, its ring made from its points.
LoopFault LoopFaultOf(const std::vector<LoopPoint>& points, const Ring& ring) {
  return Checkable(points) ? RingFault(ring) : LoopFault::kUncheckable;
}

// A hole that cannot be compared with its outer loop (the library's overflow) is not
// taken as inside it.
bool Within(const Ring& hole, const Ring& outer) {
  try {
    return bg::within(hole, outer);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool SameWrittenValue(double a, double b) { return std::fabs(a - b) <= kWrittenUnit; }

bool SameWrittenPoint(const LoopPoint& a, const LoopPoint& b) {
  return SameWrittenValue(a.x, b.x) && SameWrittenValue(a.y, b.y);
}

LoopFault CheckLoop(const std::vector<LoopPoint>& points) { return LoopFaultOf(points, PolygonRing(points)); }

std::vector<LoopFault> CheckTextFace(const TextFace& face) {
  std::vector<std::vector<LoopPoint>> points;
  points.reserve(face.loops.size());
  for (const TextLoop& loop : face.loops) points.push_back(ReadBackPoints(loop.points));
  std::vector<CheckedLoop> loops;
  loops.reserve(face.loops.size());
  for (std::size_t i = 0; i < face.loops.size(); ++i) loops.push_back({face.loops[i].role, points[i]});
  return CheckFaceLoops(loops);
}

bool TurnsLeft(const std::vector<LoopPoint>& points) {
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LoopPoint& a = points[i];
    const LoopPoint& b = points[(i + 1) % points.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea > 0.0;
}

bool FaceFaults::Clean() const {
  return outer == LoopFault::kNone &&
         std::all_of(holes.begin(), holes.end(), [](LoopFault f) { return f == LoopFault::kNone; });
}

std::vector<LoopPoint> ReadBackPoints(const std::vector<WrittenPoint>& points) {
  std::vector<LoopPoint> read;
  read.reserve(points.size());
  for (const WrittenPoint& p : points) read.push_back({ReadBack(p.x), ReadBack(p.y)});
  return read;
}

std::vector<LoopFault> CheckFaceLoops(const std::vector<CheckedLoop>& loops) {
  std::vector<LoopFault> faults(loops.size(), LoopFault::kNone);
  const bool outer = !loops.empty() && loops.front().role == LoopRole::kOuter;
  std::vector<std::vector<LoopPoint>> holes;
  for (std::size_t i = outer ? 1 : 0; i < loops.size(); ++i) {
    if (outer && loops[i].role == LoopRole::kHole) {
      holes.push_back(loops[i].points);
    } else {
      faults[i] = CheckLoop(loops[i].points);
    }
  }
  if (!outer) return faults;
  const FaceFaults face = CheckFace(loops.front().points, holes);
  faults.front() = face.outer;
  std::size_t hole = 0;
  for (std::size_t i = 1; i < loops.size(); ++i) {
    if (loops[i].role == LoopRole::kHole) faults[i] = face.holes[hole++];
  }
  return faults;
}

FaceFaults CheckFace(const std::vector<LoopPoint>& outer, const std::vector<std::vector<LoopPoint>>& holes) {
  FaceFaults faults;
  const Ring outerRing = PolygonRing(outer);
  faults.outer = LoopFaultOf(outer, outerRing);
  for (const std::vector<LoopPoint>& hole : holes) {
    const Ring holeRing = PolygonRing(hole);
    LoopFault fault = LoopFaultOf(hole, holeRing);
    if (fault == LoopFault::kNone && faults.outer == LoopFault::kNone && !Within(holeRing, outerRing)) {
      fault = LoopFault::kOutsideOuter;
    }
    faults.holes.push_back(fault);
  }
  return faults;
}

std::vector<FilledHole> FilledHoles(const std::vector<TextFace>& faces, const std::vector<bool>& clean) {
  // Each loop's box; its ring and turn only where a comparison needs them.
  struct Loop {
    Box box;
    Ring ring;
    bool turnsLeft = false;
    bool made = false;
  };
  std::vector<std::vector<Loop>> loops(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    if (!clean[f] || faces[f].loops.empty() || faces[f].loops.front().role != LoopRole::kOuter) continue;
    for (const TextLoop& loop : faces[f].loops) {
      Loop& read = loops[f].emplace_back();
      for (const WrittenPoint& p : loop.points) read.box.Add(ReadBack(p.x), ReadBack(p.y));
    }
  }
  const auto made = [&](std::size_t f, std::size_t i) -> const Loop& {
    Loop& loop = loops[f][i];
    if (!loop.made) {
      const std::vector<LoopPoint> points = ReadBackPoints(faces[f].loops[i].points);
      loop.ring = PolygonRing(points);
      loop.turnsLeft = TurnsLeft(points);
      loop.made = true;
    }
    return loop;
  };
  // Turning against the outer loop of face g, inside it and in none of its holes.
  const auto holeOf = [&](std::size_t f, std::size_t i, std::size_t g) {
    if (loops[g].empty() || !loops[g].front().box.Holds(loops[f][i].box)) return false;
    const Loop& loop = made(f, i);
    const Loop& outer = made(g, 0);
    if (loop.turnsLeft == outer.turnsLeft || !Within(loop.ring, outer.ring)) return false;
    for (std::size_t h = 1; h < loops[g].size(); ++h) {
      if (faces[g].loops[h].role == LoopRole::kHole && loops[g][h].box.Holds(loop.box) &&
          Within(loop.ring, made(g, h).ring)) {
        return false;
      }
    }
    return true;
  };
  // The faces whose outer loop's box may hold a loop's box: those whose box covers its
  // centre, found in a grid of cells over all outer boxes, in face order, so that a
  // text of 100,000 faces compares each loop with its neighbours only (pairwise, it
  // took 12 s in the preview).
  Box all;
  std::size_t outers = 0;
  for (const std::vector<Loop>& face : loops) {
    if (face.empty()) continue;
    all.Add(face.front().box.minX, face.front().box.minY);
    all.Add(face.front().box.maxX, face.front().box.maxY);
    ++outers;
  }
  const std::size_t side = std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(static_cast<double>(outers))), 1, 512);
  const double width = std::max(all.maxX - all.minX, 1e-9), height = std::max(all.maxY - all.minY, 1e-9);
  const auto column = [&](double x) {
    return std::min(side - 1, static_cast<std::size_t>(std::max(0.0, (x - all.minX) / width * static_cast<double>(side))));
  };
  const auto row = [&](double y) {
    return std::min(side - 1, static_cast<std::size_t>(std::max(0.0, (y - all.minY) / height * static_cast<double>(side))));
  };
  std::vector<std::vector<std::size_t>> cells(outers == 0 ? 0 : side * side);
  for (std::size_t g = 0; g < faces.size(); ++g) {
    if (loops[g].empty()) continue;
    const Box& box = loops[g].front().box;
    for (std::size_t y = row(box.minY); y <= row(box.maxY); ++y) {
      for (std::size_t x = column(box.minX); x <= column(box.maxX); ++x) cells[y * side + x].push_back(g);
    }
  }
  std::vector<FilledHole> filled;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    for (std::size_t i = 0; i < loops[f].size(); ++i) {
      if (faces[f].loops[i].role == LoopRole::kHole) continue;
      const Box& box = loops[f][i].box;
      const double cx = (box.minX + box.maxX) / 2.0, cy = (box.minY + box.maxY) / 2.0;
      if (cx < all.minX || cx > all.maxX || cy < all.minY || cy > all.maxY) continue;  // in no outer box
      for (const std::size_t g : cells[row(cy) * side + column(cx)]) {
        // A face's outer loop is its own solid; a further loop of it may fill its hole.
        if ((g != f || i != 0) && holeOf(f, i, g)) {
          filled.push_back({f, i, g});
          break;
        }
      }
    }
  }
  return filled;
}

const char* DescribeLoopFault(LoopFault fault) {
  switch (fault) {
    case LoopFault::kNone: return "is a polygon";
    case LoopFault::kTooFewPoints: return "has fewer than three distinct points";
    case LoopFault::kNoArea: return "has no area";
    case LoopFault::kCrossesItself: return "crosses or touches itself";
    case LoopFault::kOutsideOuter: return "is not inside its outer loop";
    case LoopFault::kUncheckable: return "cannot be checked: its coordinates are too large to compute with";
  }
  return "is not a polygon";
}

}  // namespace vorntext
