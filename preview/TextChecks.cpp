#include "preview/TextChecks.h"

#include <algorithm>

#include <fmt/format.h>

#include "format/MacroNumber.h"
#include "model/LoopValidity.h"

namespace vorntext::preview {
namespace {

// The two ends of a closed contour may be rounded a unit apart (model/LoopValidity.h).
void CheckClosed(const FaultAt& fault, const std::vector<WrittenPoint>& points, int line) {
  const bool closed =
      points.size() >= 2 &&
      SameWrittenPoint({ReadBack(points.front().x), ReadBack(points.front().y)},
                       {ReadBack(points.back().x), ReadBack(points.back().y)}) &&
      SameWrittenValue(ReadBack(points.front().z), ReadBack(points.back().z));
  if (!closed) fault(line, "loop does not close: its first and last vertices differ");
}

// How often the boxes of the loop's edges meet, counted by a sweep along x up to
// limit + 1 (each edge against those still open there, whether their y ranges meet or
// not: what the sweep visits is its cost).
std::size_t BoxMeetings(const std::vector<WrittenPoint>& points, std::size_t limit) {
  struct Box {
    double minX, maxX, minY, maxY;
  };
  std::vector<Box> boxes;
  boxes.reserve(points.size());
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double x0 = ReadBack(points[i - 1].x), x1 = ReadBack(points[i].x);
    const double y0 = ReadBack(points[i - 1].y), y1 = ReadBack(points[i].y);
    boxes.push_back({std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)});
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.minX < b.minX; });
  std::vector<const Box*> open;
  std::size_t meetings = 0;
  for (const Box& box : boxes) {
    open.erase(std::remove_if(open.begin(), open.end(), [&](const Box* o) { return o->maxX < box.minX; }), open.end());
    meetings += open.size();
    if (meetings > limit) return meetings;
    open.push_back(&box);
  }
  return meetings;
}

// Whether a loop is small enough for the polygon check (TextChecks.h).
bool CheckableSize(const FaultAt& unchecked, const std::vector<WrittenPoint>& points, int line) {
  if (points.size() > kMaxCheckedVertices) {
    unchecked(line, fmt::format("the loop has {} vertices, more than the {} that are checked for crossings: too large "
                                "to check",
                                points.size(), kMaxCheckedVertices));
    return false;
  }
  const std::size_t work = std::max(kCheckWorkFloor, kCheckWorkPerEdge * points.size());
  if (BoxMeetings(points, work) > work) {
    unchecked(line, fmt::format("the loop's {} vertices lie so that checking it for crossings would take more than {} "
                                "steps: too large to check",
                                points.size(), work));
    return false;
  }
  return true;
}

// The writer's polygon check of a face (model/LoopValidity.h), on the points as read:
// a loop that fails it is no profile PDMS can extrude. Whether the face passed.
bool CheckPolygons(const FaultAt& fault, const FaultAt& unchecked, const TextFace& face, const std::vector<int>& lines) {
  bool checkable = true;
  for (std::size_t i = 0; i < face.loops.size(); ++i) {
    CheckClosed(fault, face.loops[i].points, lines[i]);
    checkable = CheckableSize(unchecked, face.loops[i].points, lines[i]) && checkable;
  }
  if (!checkable) return false;
  const std::vector<LoopFault> faults = CheckTextFace(face);
  bool clean = true;
  for (std::size_t i = 0; i < faults.size(); ++i) {
    if (faults[i] == LoopFault::kNone) continue;
    clean = false;
    fault(lines[i], fmt::format("the {} {}", face.loops[i].role == LoopRole::kHole ? "hole" : "loop",
                                DescribeLoopFault(faults[i])));
  }
  return clean;
}

}  // namespace

void CheckTextSolids(const std::vector<TextFace>& faces, const TextLines& lines, const FaultAt& fault,
                     const FaultAt& unchecked) {
  std::vector<bool> clean;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    clean.push_back(CheckPolygons(fault, unchecked, faces[f], lines.loops[f]));
  }
  for (const FilledHole& filled : FilledHoles(faces, clean)) {
    fault(lines.loops[filled.face][filled.loop],
          "the extrusion lies inside the solid of another face: a filled hole (a hole written as an extrusion)");
  }
}

}  // namespace vorntext::preview
