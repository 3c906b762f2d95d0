#include "preview/TextChecks.h"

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

// Whether a loop is small enough for the polygon check, whose time grows with the
// square of the vertices in the worst case (a star of 20,000 takes 10 s); the writer's
// largest loops, at the largest height a job may give, have about 10,000.
bool CheckableSize(const FaultAt& fault, const std::vector<WrittenPoint>& points, int line) {
  if (points.size() <= kMaxCheckedVertices) return true;
  fault(line, fmt::format("the loop has {} vertices, more than the {} that are checked for crossings",
                          points.size(), kMaxCheckedVertices));
  return false;
}

// The writer's polygon check of a face (model/LoopValidity.h), on the points as read:
// a loop that fails it is no profile PDMS can extrude. Whether the face passed.
bool CheckPolygons(const FaultAt& fault, const TextFace& face, const std::vector<int>& lines) {
  bool checkable = true;
  for (std::size_t i = 0; i < face.loops.size(); ++i) {
    CheckClosed(fault, face.loops[i].points, lines[i]);
    checkable = CheckableSize(fault, face.loops[i].points, lines[i]) && checkable;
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

void CheckTextSolids(const std::vector<TextFace>& faces, const TextLines& lines, const FaultAt& fault) {
  std::vector<bool> clean;
  for (std::size_t f = 0; f < faces.size(); ++f) clean.push_back(CheckPolygons(fault, faces[f], lines.loops[f]));
  for (const FilledHole& filled : FilledHoles(faces, clean)) {
    fault(lines.loops[filled.face][filled.loop],
          "the extrusion lies inside the solid of another face: a filled hole (a hole written as an extrusion)");
  }
}

}  // namespace vorntext::preview
