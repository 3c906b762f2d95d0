#include "faces/FaceLoops.h"

#include <algorithm>

#include "model/GlyphFill.h"

namespace vorntext {
namespace {

FaceLoops LoopsOf(const FaceSamples& samples) {
  FaceLoops sampled;
  const auto add = [&](LoopRole role, const std::vector<gp_Pnt>& points) {
    sampled.loops.push_back({role, AsWrittenPoints(points), {}, LoopFault::kNone});
    sampled.loops.back().checked = JoinPointsOneUnitApart(sampled.loops.back().points);
  };
  add(LoopRole::kOuter, samples.wires.front());
  // Loops are sampled in the direction in which the font draws its contours, and a
  // contour drawn against the one around it is a hole, as the fonts' own non-zero
  // filling rule has it: TrueType outlines draw outer contours clockwise and holes
  // counter-clockwise, PostScript outlines the other way round, and some fonts mix both
  // from glyph to glyph, so neither a direction of its own nor the kernel's orientation
  // flag says what a hole is. A contour drawn the same way as the outer one is a stroke
  // overlapping it, solid in the font: a further extrusion.
  const bool outerTurnsLeft = TurnsLeft(sampled.loops.front().checked);
  for (std::size_t i = 1; i < samples.wires.size(); ++i) {
    add(LoopRole::kHole, samples.wires[i]);
    if (TurnsLeft(sampled.loops.back().checked) == outerTurnsLeft) sampled.loops.back().role = LoopRole::kExtra;
  }
  return sampled;
}

// Marks each loop with its fault; true when none has one.
bool Check(FaceLoops& face) {
  std::vector<CheckedLoop> loops;
  loops.reserve(face.loops.size());
  for (const FaceLoop& loop : face.loops) loops.push_back({loop.role, loop.checked});
  const std::vector<LoopFault> faults = CheckFaceLoops(loops);
  bool clean = true;
  for (std::size_t i = 0; i < faults.size(); ++i) {
    face.loops[i].fault = faults[i];
    clean = clean && faults[i] == LoopFault::kNone;
  }
  return clean;
}

}  // namespace

std::vector<WrittenPoint> AsWrittenPoints(const std::vector<gp_Pnt>& points) {
  std::vector<WrittenPoint> written;
  written.reserve(points.size());
  for (const gp_Pnt& p : points) written.push_back(AsWrittenPoint(p.X(), p.Y(), p.Z()));
  return written;
}

std::vector<LoopPoint> JoinPointsOneUnitApart(std::vector<WrittenPoint>& points) {
  std::vector<LoopPoint> read = ReadBackPoints(points);
  if (points.empty()) return read;
  // The points that stand for themselves, each the first of its run of joined ones.
  std::vector<std::size_t> kept = {0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (SameWrittenPoint(read[kept.back()], read[i])) {
      points[i] = points[kept.back()];
      read[i] = read[kept.back()];
    } else {
      kept.push_back(i);
    }
  }
  // PDMS closes the loop: runs at its end that are its first point rounded otherwise.
  while (kept.size() > 1 && SameWrittenPoint(read[kept.back()], read[0])) {
    const auto from = static_cast<std::ptrdiff_t>(kept.back());
    std::fill(points.begin() + from, points.end(), points[0]);
    std::fill(read.begin() + from, read.end(), read[0]);
    kept.pop_back();
  }
  return read;
}

std::vector<LoopFault> CheckMadeFace(TextFace& face) {
  // Joined points are written as read back, so the face as written is the face checked.
  for (TextLoop& loop : face.loops) JoinPointsOneUnitApart(loop.points);
  std::vector<LoopFault> faults = CheckTextFace(face);
  if (std::any_of(faults.begin(), faults.end(), [](LoopFault f) { return f == LoopFault::kCrossesItself; })) {
    MovePointsOffTheirLoops(face);
    for (TextLoop& loop : face.loops) JoinPointsOneUnitApart(loop.points);
    faults = CheckTextFace(face);
  }
  return faults;
}

FaceLoops SampledFaceLoops(const TopoDS_Face& face, const TopoDS_Wire& outer, double bound, EdgeSampleCache& cache) {
  for (double deflection = kCurvatureDeflection;; deflection /= 2.0) {
    // The standard sampling comes from the cache; finer ones are made once and let go.
    const bool standard = deflection == kCurvatureDeflection;
    const FaceSamples samples = SampleFace(face, outer, deflection, bound, standard ? &cache : nullptr);
    FaceLoops sampled = LoopsOf(samples);
    // The same face at the same place has the same points, so it passes again.
    const bool remembered = standard && cache.Keeps();
    if (remembered && cache.PassedPolygonCheck(samples.place)) return sampled;
    if (Check(sampled)) {
      if (remembered) cache.RememberPolygon(samples.place);
      return sampled;
    }
    if (deflection <= kFinestCurvatureDeflection) return sampled;
  }
}

}  // namespace vorntext
