#include "model/GlyphFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/FewestChords.h"
#include "model/LoopValidity.h"

#include <clipper.hpp>

namespace vorntext {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Points of a face made from the fill that lie this close (written units) are one:
// Clipper's own default, which removes the slivers its integer rounding leaves.
constexpr double kMergeDistance = 1.415;

// Clipper needs one signed integer where a written number keeps sign and size apart: micros 2 with
// negative set becomes -2. A negative zero becomes plain 0, and Written never brings its sign
// back.
cInt Signed(const WrittenNumber& n) { return n.negative ? -static_cast<cInt>(n.micros) : static_cast<cInt>(n.micros); }

WrittenNumber Written(cInt v) { return v < 0 ? WrittenNumber{static_cast<std::uint64_t>(-v), true} : WrittenNumber{static_cast<std::uint64_t>(v), false}; }

Path PathOf(const std::vector<WrittenPoint>& points) {
  Path path;
  path.reserve(points.size());
  for (const WrittenPoint& p : points) path.emplace_back(Signed(p.x), Signed(p.y));
  return path;
}

// A closed loop as the macro writes one: its first point again at its end.
std::vector<WrittenPoint> PointsOf(const Path& path) {
  std::vector<WrittenPoint> points;
  points.reserve(path.size() + 1);
  for (const IntPoint& p : path) points.push_back({Written(p.X), Written(p.Y), WrittenNumber{}});
  // front() needs a non-empty path; AddFaces passes only paths with at least three points.
  points.push_back(points.front());
  return points;
}

// The path's lowest, then leftmost point.
IntPoint Lowest(const Path& path) {
  return *std::min_element(path.begin(), path.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
  });
}

double Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return static_cast<double>(b.X - a.X) * static_cast<double>(c.Y - a.Y) -
         static_cast<double>(b.Y - a.Y) * static_cast<double>(c.X - a.X);
}

// Clipper's union rounds the points where contours cross to whole units, and a point
// so rounded can land on or beside another edge of its own polygon (or a contour
// touches itself there in the font): the loop touches itself, which no extrusion may.
// The polygon check (model/LoopValidity.h) compares points on a grid of about a
// ten-millionth of a loop's size, so such a point moves off the edge, to the side of
// its neighbours, until it stands a millionth of the loop's size (at least two units)
// from it: far within any bound.
void MoveTouchingPointsOff(Path& path) {
  const std::size_t n = path.size();
  if (n < 4) return;
  cInt minX = path[0].X, maxX = minX, minY = path[0].Y, maxY = minY;
  for (const IntPoint& p : path) {
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X), minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  const double away = std::max(2.0, 1e-6 * static_cast<double>(std::max(maxX - minX, maxY - minY)));
  for (std::size_t v = 0; v < n; ++v) {
    const IntPoint& before = path[(v + n - 1) % n];
    const IntPoint& after = path[(v + 1) % n];
    for (std::size_t e = 0; e < n; ++e) {
      const std::size_t f = (e + 1) % n;
      if (e == v || f == v) continue;
      const IntPoint& a = path[e];
      const IntPoint& b = path[f];
      const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
      const double length = std::sqrt(dx * dx + dy * dy);
      if (length == 0.0) continue;
      // The point's place along the edge, and its signed distance from the edge's line.
      const double along = (static_cast<double>(path[v].X - a.X) * dx + static_cast<double>(path[v].Y - a.Y) * dy) /
                           (length * length);
      const double off = Cross(a, b, path[v]) / length;
      if (along <= 0.0 || along >= 1.0 || std::fabs(off) >= away) continue;
      const double side = Cross(a, b, before) + Cross(a, b, after);
      if (side == 0.0) continue;
      const double move = (side > 0.0 ? away : -away) - off;  // along the edge's left normal
      path[v].X += static_cast<cInt>(std::llround(-dy / length * move));
      path[v].Y += static_cast<cInt>(std::llround(dx / length * move));
      break;
    }
  }
}

double SegmentDistance(double px, double py, const IntPoint& a, const IntPoint& b) {
  const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
  const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
  const double ox = ax + t * dx - px, oy = ay + t * dy - py;
  return std::sqrt(ox * ox + oy * oy);
}

// The edges of some boundaries found by where they pass: a grid of square cells, each
// edge entered in the cells of each column it passes (a unit wider, so that rounding at
// a cell's border never leaves out a cell it passes). A long chord's box would hold
// cells by the square of its length over the cell (缓 at a 0.01 % bound took 474 MB).
class EdgeGrid {
 public:
  EdgeGrid(const Paths& paths, double cell) : cell_(cell) {
    std::vector<Entry> entries;
    for (const Path& path : paths) {
      for (std::size_t j = 0; j < path.size(); ++j) {
        const IntPoint& a = path[j];
        const IntPoint& b = path[(j + 1) % path.size()];
        const auto edge = static_cast<std::uint32_t>(edges_.size());
        edges_.push_back({a, b});
        const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
        const double bx = static_cast<double>(b.X), by = static_cast<double>(b.Y);
        const double left = std::min(ax, bx), right = std::max(ax, bx);
        for (cInt x = CellOf(left); x <= CellOf(right); ++x) {
          double low = std::min(ay, by), high = std::max(ay, by);
          if (bx != ax) {
            const double from = std::max(left, static_cast<double>(x) * cell_);
            const double upto = std::min(right, static_cast<double>(x + 1) * cell_);
            const double yFrom = ay + (from - ax) * (by - ay) / (bx - ax);
            const double yUpto = ay + (upto - ax) * (by - ay) / (bx - ax);
            low = std::min(yFrom, yUpto);
            high = std::max(yFrom, yUpto);
          }
          for (cInt y = CellOf(low - 1.0); y <= CellOf(high + 1.0); ++y) entries.push_back({{x, y}, edge});
        }
      }
    }
    // Each cell's edges together, in the order they were entered: the cells numbered as
    // they come, through the table that finds them.
    std::size_t capacity = 16;
    while (capacity < 2 * entries.size()) capacity *= 2;
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    std::vector<std::uint32_t> cellOfEntry;
    cellOfEntry.reserve(entries.size());
    for (const Entry& entry : entries) {
      std::size_t slot = Hash(entry.cell) & mask_;
      while (slots_[slot] != kEmpty && cells_[slots_[slot]] != entry.cell) slot = (slot + 1) & mask_;
      if (slots_[slot] == kEmpty) {
        slots_[slot] = static_cast<std::uint32_t>(cells_.size());
        cells_.push_back(entry.cell);
        starts_.push_back(0);
      }
      cellOfEntry.push_back(slots_[slot]);
      ++starts_[slots_[slot]];
    }
    std::uint32_t start = 0;
    for (std::uint32_t& count : starts_) start += std::exchange(count, start);
    starts_.push_back(start);
    edgesByCell_.resize(entries.size());
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t e = 0; e < entries.size(); ++e) edgesByCell_[next[cellOfEntry[e]]++] = entries[e].edge;
  }

  // Whether an edge lies within reach of the point (reach at most a cell): one that
  // does passes the point's cell or one of its eight neighbours. Points are walked
  // along a boundary, a few to a cell, and mostly find an edge in their own cell: the
  // neighbours' edges are looked up only when it has none near, once for the cell's
  // points.
  bool Near(double px, double py, double reach) {
    // The edge near the last point, and those after it along its boundary, first: the
    // next point of a walk is mostly near one of them (a walk's steps are a few times
    // the length of a traced boundary's edges).
    if (lastNear_ < edges_.size()) {
      const std::size_t upto = std::min(edges_.size(), lastNear_ + kLookAhead);
      for (std::size_t e = lastNear_; e < upto; ++e) {
        if (SegmentDistance(px, py, edges_[e].first, edges_[e].second) <= reach) {
          lastNear_ = e;
          return true;
        }
      }
    }
    const cInt cx = CellOf(px), cy = CellOf(py);
    if (!block_ || cx != blockX_ || cy != blockY_) {
      block_ = true, blockX_ = cx, blockY_ = cy;
      ranges_[0] = RangeOf({cx, cy});
      neighbours_ = false;
    }
    if (AnyWithin(ranges_[0], px, py, reach)) return true;
    if (!neighbours_) {
      neighbours_ = true;
      int k = 1;
      for (cInt x = cx - 1; x <= cx + 1; ++x) {
        for (cInt y = cy - 1; y <= cy + 1; ++y) {
          if (x != cx || y != cy) ranges_[k++] = RangeOf({x, y});
        }
      }
    }
    for (int k = 1; k < 9; ++k) {
      if (AnyWithin(ranges_[k], px, py, reach)) return true;
    }
    return false;
  }

 private:
  using Cell = std::pair<cInt, cInt>;
  using Range = std::pair<std::uint32_t, std::uint32_t>;  // of edgesByCell_
  struct Entry {
    Cell cell;
    std::uint32_t edge;
  };
  cInt CellOf(double v) const { return static_cast<cInt>(std::floor(v / cell_)); }
  static std::size_t Hash(const Cell& cell) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(cell.first) * 0x9E3779B97F4A7C15ull ^
                                    static_cast<std::uint64_t>(cell.second) * 0xC2B2AE3D27D4EB4Full);
  }
  Range RangeOf(const Cell& cell) const {
    for (std::size_t slot = Hash(cell) & mask_;; slot = (slot + 1) & mask_) {
      const std::uint32_t index = slots_[slot];
      if (index == kEmpty) return {0, 0};
      if (cells_[index] == cell) return {starts_[index], starts_[index + 1]};
    }
  }
  bool AnyWithin(const Range& range, double px, double py, double reach) {
    for (std::uint32_t i = range.first; i < range.second; ++i) {
      const auto& [a, b] = edges_[edgesByCell_[i]];
      if (SegmentDistance(px, py, a, b) <= reach) {
        lastNear_ = edgesByCell_[i];
        return true;
      }
    }
    return false;
  }

  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  static constexpr std::size_t kLookAhead = 12;
  double cell_;
  std::vector<std::pair<IntPoint, IntPoint>> edges_;
  std::vector<Cell> cells_;  // each cell that an edge passes
  std::vector<std::uint32_t> starts_;  // of each cell's edges in edgesByCell_, and the end
  std::vector<std::uint32_t> edgesByCell_;
  std::vector<std::uint32_t> slots_;  // an open-addressed table of cells_' indices
  std::size_t mask_ = 0;
  std::size_t lastNear_ = static_cast<std::size_t>(-1);  // the edge found near the last point
  bool block_ = false, neighbours_ = false;
  cInt blockX_ = 0, blockY_ = 0;
  std::array<Range, 9> ranges_{};
};

// Whether every boundary of from, walked in steps of a quarter of the bound, keeps
// within the bound of some boundary of to.
bool KeepsWithin(const Paths& from, const Paths& to, double bound) {
  EdgeGrid grid(to, std::max(bound, 1.0));
  for (const Path& path : from) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      const IntPoint& a = path[i];
      const IntPoint& b = path[(i + 1) % path.size()];
      const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
      const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / (0.25 * bound))));
      for (int k = 0; k < steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        if (!grid.Near(static_cast<double>(a.X) + t * dx, static_cast<double>(a.Y) + t * dy, bound)) return false;
      }
    }
  }
  return true;
}

Paths BoundariesOf(const ClipperLib::PolyTree& tree) {
  Paths boundaries;
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
    boundaries.push_back(node->Contour);
  }
  return boundaries;
}

// The polygons' union under the rule, as a tree of outer boundaries and holes with no
// point touching another.
void Fill(const Paths& polygons, ClipperLib::PolyFillType rule, ClipperLib::PolyTree& tree) {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(polygons, ClipperLib::ptSubject, true);
  clipper.Execute(ClipperLib::ctUnion, tree, rule, rule);
}

// The corner flags of the outline's points, by place, to look a boundary's points up
// in; a point of the fill that no contour has is where contours cross.
struct Corners {
  std::vector<std::pair<std::pair<cInt, cInt>, bool>> flags;  // sorted by place
  double bound = 0.0, traced = 0.0;  // written units
  bool Corner(const IntPoint& p) const {
    const auto at = std::lower_bound(flags.begin(), flags.end(), std::make_pair(std::make_pair(p.X, p.Y), false));
    return at == flags.end() || at->first != std::make_pair(p.X, p.Y) || at->second;
  }
};

// The boundary at its fewest vertices within the bound, where there is one.
void KeepFewest(Path& path, const Corners& corners) {
  if (corners.bound <= 0.0 || path.size() < 4) return;
  std::vector<TracedPoint> traced;
  traced.reserve(path.size());
  for (const IntPoint& p : path) traced.push_back({static_cast<double>(p.X), static_cast<double>(p.Y), corners.Corner(p)});
  Path kept;
  for (const TracedPoint& p : FewestChords(traced, corners.bound, corners.traced)) {
    const IntPoint point(static_cast<cInt>(std::llround(p.x)), static_cast<cInt>(std::llround(p.y)));
    if (kept.empty() || !(kept.back() == point)) kept.push_back(point);
  }
  while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
  // A boundary smaller than the bound across (a counter where strokes cross) keeps its
  // traced points: at fewer than three vertices it would be gone, and every point of
  // it more than the bound from the rest of the outline.
  if (kept.size() < 3 || std::fabs(ClipperLib::Area(kept)) < 0.5 * std::fabs(ClipperLib::Area(path))) return;
  path = std::move(kept);
}

// Levels of the tree alternate between outer boundaries and holes. The node passed in is the root
// or a hole, so its children are outer boundaries. For 回 the first call adds the outer frame with
// its hole, and the recursion into that hole adds the inner frame as a second face.
void AddFaces(const ClipperLib::PolyNode& node, std::vector<std::pair<IntPoint, TextFace>>& faces) {
  for (const ClipperLib::PolyNode* outer : node.Childs) {
    Path boundary = outer->Contour;
    ClipperLib::CleanPolygon(boundary, kMergeDistance);
    // Cleaning can shrink a sliver below three points. It then gives no face, but the recursion
    // below still visits the islands in its holes.
    if (boundary.size() >= 3) {
      // Orientation is true for a counter-clockwise path with y pointing up, so outer loops are
      // reversed when it is false and holes when it is true.
      if (!ClipperLib::Orientation(boundary)) ClipperLib::ReversePath(boundary);
      TextFace face;
      face.loops.push_back({LoopRole::kOuter, PointsOf(boundary)});
      for (const ClipperLib::PolyNode* hole : outer->Childs) {
        Path cut = hole->Contour;
        ClipperLib::CleanPolygon(cut, kMergeDistance);
        if (cut.size() < 3) continue;
        if (ClipperLib::Orientation(cut)) ClipperLib::ReversePath(cut);
        face.loops.push_back({LoopRole::kHole, PointsOf(cut)});
      }
      faces.emplace_back(Lowest(boundary), std::move(face));
    }
    for (const ClipperLib::PolyNode* hole : outer->Childs) AddFaces(*hole, faces);
  }
}

}  // namespace

bool FacesFillTheirLoops(const std::vector<TextFace>& faces, FillRule rule, double spacing) {
  struct Loop {
    std::size_t face;
    LoopRole role;
  };
  struct Crossing {
    double x;
    std::size_t loop;
    int direction;  // +1 where the loop runs up, -1 down
  };
  std::vector<Loop> loops;
  std::vector<std::vector<LoopPoint>> points;
  double minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    for (const TextLoop& loop : faces[f].loops) {
      loops.push_back({f, loop.role});
      points.push_back(ReadBackPoints(loop.points));
      for (const LoopPoint& p : points.back()) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  if (loops.empty() || !(spacing > 0.0)) return true;
  const auto lines = static_cast<std::size_t>(std::min((maxY - minY) / spacing, 1e6)) + 1;
  // Each edge crosses the lines y0 + (k + 1/2) spacing within [its lower y, its upper y).
  std::vector<std::vector<Crossing>> crossings(lines);
  for (std::size_t l = 0; l < loops.size(); ++l) {
    const std::vector<LoopPoint>& loop = points[l];
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const LoopPoint& a = loop[i];
      const LoopPoint& b = loop[(i + 1) % loop.size()];
      if (a.y == b.y) continue;
      const LoopPoint& low = a.y < b.y ? a : b;
      const LoopPoint& high = a.y < b.y ? b : a;
      const double first = std::ceil((low.y - minY) / spacing - 0.5);
      for (double k = std::max(first, 0.0); k < static_cast<double>(lines); ++k) {
        const double y = minY + (k + 0.5) * spacing;
        if (y >= high.y) break;
        if (y < low.y) continue;
        const double x = low.x + (y - low.y) / (high.y - low.y) * (high.x - low.x);
        crossings[static_cast<std::size_t>(k)].push_back({x, l, a.y < b.y ? 1 : -1});
      }
    }
  }
  std::vector<int> winding(loops.size());
  for (std::vector<Crossing>& line : crossings) {
    std::sort(line.begin(), line.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    std::fill(winding.begin(), winding.end(), 0);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      winding[line[i].loop] += line[i].direction;
      if (line[i + 1].x - line[i].x <= kMergeDistance * 1e-6) continue;  // no room between them
      int total = 0, parity = 0;
      std::vector<bool> solid(faces.size(), false), cut(faces.size(), false);
      bool extra = false;
      for (std::size_t l = 0; l < loops.size(); ++l) {
        total += winding[l];
        parity ^= winding[l] & 1;
        if (winding[l] == 0) continue;
        if (loops[l].role == LoopRole::kOuter) solid[loops[l].face] = true;
        if (loops[l].role == LoopRole::kHole) cut[loops[l].face] = true;
        if (loops[l].role == LoopRole::kExtra) extra = true;
      }
      bool built = extra;
      for (std::size_t f = 0; f < faces.size() && !built; ++f) built = solid[f] && !cut[f];
      const bool filled = rule == FillRule::kEvenOdd ? parity != 0 : total != 0;
      if (built != filled) return false;
    }
  }
  return true;
}

void MovePointsOffTheirLoops(TextFace& face) {
  for (TextLoop& loop : face.loops) {
    if (loop.points.size() < 2) continue;
    Path path = PathOf(std::vector<WrittenPoint>(loop.points.begin(), loop.points.end() - 1));
    MoveTouchingPointsOff(path);
    loop.points = PointsOf(path);
  }
}

std::vector<TextFace> FacesOfOutline(const FontOutline& outline, const FineTracing* tracing) {
  Paths contours;
  for (const std::vector<WrittenPoint>& contour : outline.contours) contours.push_back(PathOf(contour));
  ClipperLib::PolyTree tree;
  Fill(contours, outline.rule == FillRule::kEvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero, tree);
  const ClipperLib::PolyTree* faced = &tree;  // the fill the faces are made of
  ClipperLib::PolyTree fewest;
  if (tracing && tracing->bound > 0.0) {
    Corners corners;
    // Written units: a millionth of a model unit.
    corners.bound = tracing->bound * 1e6;
    corners.traced = tracing->traced * 1e6;
    for (std::size_t c = 0; c < contours.size() && c < tracing->corners.size(); ++c) {
      for (std::size_t i = 0; i < contours[c].size() && i < tracing->corners[c].size(); ++i) {
        corners.flags.push_back({{contours[c][i].X, contours[c][i].Y}, tracing->corners[c][i]});
      }
    }
    std::sort(corners.flags.begin(), corners.flags.end());
    // The fill's boundaries at their fewest vertices, filled again: where a chord of a
    // hole crosses a chord of its outer boundary across a sliver thinner than the
    // bound, the outer boundaries (counter-clockwise) count and the holes cut. Where
    // chords on either side of a gap narrower than the bound cross, that may close or
    // open a part and stray further: such a fill is made again with chords of half
    // the bound, and of a quarter, and where none keeps within the bound of the traced
    // fill both ways, the traced fill stands.
    const Paths traced = BoundariesOf(tree);
    const double bound = corners.bound;
    for (const double share : {1.0, 0.5, 0.25}) {
      corners.bound = bound * share;
      Paths kept;
      for (const Path& tracedBoundary : traced) {
        Path boundary = tracedBoundary;
        ClipperLib::CleanPolygon(boundary, kMergeDistance);
        KeepFewest(boundary, corners);
        if (boundary.size() >= 3) kept.push_back(std::move(boundary));
      }
      fewest.Clear();
      Fill(kept, ClipperLib::pftPositive, fewest);
      const Paths simplified = BoundariesOf(fewest);
      // A fill that met no crossing has the kept boundaries' vertices, each chord within
      // the bound already; only one that changed is measured.
      std::size_t keptVertices = 0, filledVertices = 0;
      for (const Path& path : kept) keptVertices += path.size();
      for (const Path& path : simplified) filledVertices += path.size();
      const bool unchanged = kept.size() == simplified.size() && keptVertices == filledVertices;
      const double reach = bound - corners.traced;
      if (unchanged || (KeepsWithin(simplified, traced, reach) && KeepsWithin(traced, simplified, reach))) {
        faced = &fewest;
        break;
      }
    }
  }
  std::vector<std::pair<IntPoint, TextFace>> keyed;
  AddFaces(*faced, keyed);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first.Y != b.first.Y ? a.first.Y < b.first.Y : a.first.X < b.first.X;
  });
  std::vector<TextFace> faces;
  faces.reserve(keyed.size());
  for (auto& [key, face] : keyed) faces.push_back(std::move(face));
  return faces;
}

}  // namespace vorntext
