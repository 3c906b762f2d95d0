/*
 * Turns a face's wires into point loops and checks that they are polygons as the macro's rounded
 * numbers show them. SampledFaceLoops samples at the normal deflection, joins points that round
 * alike, and on a fault samples the whole face again at half the deflection until the check passes
 * or the finest step is reached. Faces that pass the first check are remembered, so later calls
 * skip it.
 */
#include "macro/FaceLoops.h"

#include <algorithm>

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "macro/MacroNumber.h"

namespace vorntext {
namespace {

// The loop's points as a reader of the macro gets them.
std::vector<LoopPoint> AsWritten(const std::vector<gp_Pnt>& points) {
  std::vector<LoopPoint> written;
  written.reserve(points.size());
  for (const gp_Pnt& p : points) written.push_back({WrittenValue(p.X()), WrittenValue(p.Y())});
  return written;
}

FaceLoops Sample(const TopoDS_Face& face, const TopoDS_Wire& outer, double deflection, EdgeSampleCache* cache) {
  FaceLoops sampled;
  sampled.curvatureDeflection = deflection;
  // The outer loop goes in first, whatever the explorer's order; Check and callers reach it
  // through front().
  sampled.loops.push_back({LoopRole::kOuter, {}, {}, LoopFault::kNone});
  SampleWire(outer, deflection, cache, sampled.loops.back().points);
  for (TopExp_Explorer wires(face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
    const TopoDS_Wire& wire = TopoDS::Wire(wires.Current());
    if (wire.IsPartner(outer)) continue;
    sampled.loops.push_back({wire.Orientation() == TopAbs_REVERSED ? LoopRole::kHole : LoopRole::kExtra, {}, {},
                             LoopFault::kNone});
    SampleWire(wire, deflection, cache, sampled.loops.back().points);
  }
  // Joining changes loop.points too, so the points that get written and the ones that get checked
  // stay in step.
  for (FaceLoop& loop : sampled.loops) loop.written = JoinPointsOneUnitApart(loop.points);
  return sampled;
}

// Marks each loop with its fault; true when none has one.
bool Check(FaceLoops& face) {
  // The holes are collected in loop order, and the second pass hands their faults back by the same
  // count. Both passes must pick the same loops.
  std::vector<std::vector<LoopPoint>> holes;
  bool clean = true;
  for (FaceLoop& loop : face.loops) {
    if (loop.role == LoopRole::kHole) {
      holes.push_back(loop.written);
    } else if (loop.role == LoopRole::kExtra) {
      loop.fault = CheckLoop(loop.written);
      clean = clean && loop.fault == LoopFault::kNone;
    }
  }
  const FaceFaults faults = CheckFace(face.loops.front().written, holes);
  face.loops.front().fault = faults.outer;
  std::size_t hole = 0;
  for (FaceLoop& loop : face.loops) {
    if (loop.role == LoopRole::kHole) loop.fault = faults.holes[hole++];
  }
  return clean && faults.Clean();
}

}  // namespace

std::vector<LoopPoint> JoinPointsOneUnitApart(std::vector<gp_Pnt>& points) {
  std::vector<LoopPoint> written = AsWritten(points);
  if (points.empty()) return written;
  // The points that stand for themselves, each the first of its run of joined ones.
  std::vector<std::size_t> kept = {0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The comparison is with the first point of the run, not the previous point, so a row of tiny
    // steps cannot drift into one long run. Joined points are overwritten, not removed; the count
    // stays the same.
    if (SameWrittenPoint(written[kept.back()], written[i])) {
      points[i] = points[kept.back()];
      written[i] = written[kept.back()];
    } else {
      kept.push_back(i);
    }
  }
  // PDMS closes the loop: runs at its end that are its first point rounded otherwise.
  while (kept.size() > 1 && SameWrittenPoint(written[kept.back()], written[0])) {
    const auto from = static_cast<std::ptrdiff_t>(kept.back());
    std::fill(points.begin() + from, points.end(), points[0]);
    std::fill(written.begin() + from, written.end(), written[0]);
    kept.pop_back();
  }
  return written;
}

FaceLoops SampledFaceLoops(const TopoDS_Face& face, const TopoDS_Wire& outer, EdgeSampleCache& cache) {
  const bool known = IsKnownPolygonFace(face, cache);
  FaceLoops sampled = Sample(face, outer, kCurvatureDeflection, &cache);
  // A known face passed the check before, so its loops go back with no fault set.
  if (known) return sampled;
  if (Check(sampled)) {
    RememberPolygonFace(face, cache);
    return sampled;
  }
  for (double deflection = kCurvatureDeflection / 2.0;; deflection /= 2.0) {
    sampled = Sample(face, outer, deflection, nullptr);
    // At the finest step the loops are returned even if the check failed; their fault fields then
    // tell the caller what to leave out.
    if (Check(sampled) || deflection <= kFinestCurvatureDeflection) return sampled;
  }
}

}  // namespace vorntext
