#include "macro/FaceLoops.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "macro/MacroNumber.h"

namespace vorntext {
namespace {

FaceLoops Sample(const TopoDS_Face& face, const TopoDS_Wire& outer, double deflection, EdgeSampleCache* cache) {
  FaceLoops sampled;
  sampled.curvatureDeflection = deflection;
  sampled.loops.push_back({LoopRole::kOuter, {}, LoopFault::kNone});
  SampleWire(outer, deflection, cache, sampled.loops.back().points);
  for (TopExp_Explorer wires(face, TopAbs_WIRE, TopAbs_SHAPE); wires.More(); wires.Next()) {
    const TopoDS_Wire& wire = TopoDS::Wire(wires.Current());
    if (wire.IsPartner(outer)) continue;
    sampled.loops.push_back({wire.Orientation() == TopAbs_REVERSED ? LoopRole::kHole : LoopRole::kExtra, {},
                             LoopFault::kNone});
    SampleWire(wire, deflection, cache, sampled.loops.back().points);
  }
  return sampled;
}

// The loop's points as a reader of the macro gets them.
std::vector<LoopPoint> AsWritten(const std::vector<gp_Pnt>& points) {
  std::vector<LoopPoint> written;
  written.reserve(points.size());
  for (const gp_Pnt& p : points) written.push_back({WrittenValue(p.X()), WrittenValue(p.Y())});
  return written;
}

// Marks each loop with its fault; true when none has one.
bool Check(FaceLoops& face) {
  std::vector<std::vector<LoopPoint>> holes;
  bool clean = true;
  for (FaceLoop& loop : face.loops) {
    if (loop.role == LoopRole::kHole) {
      holes.push_back(AsWritten(loop.points));
    } else if (loop.role == LoopRole::kExtra) {
      loop.fault = CheckLoop(AsWritten(loop.points));
      clean = clean && loop.fault == LoopFault::kNone;
    }
  }
  const FaceFaults faults = CheckFace(AsWritten(face.loops.front().points), holes);
  face.loops.front().fault = faults.outer;
  std::size_t hole = 0;
  for (FaceLoop& loop : face.loops) {
    if (loop.role == LoopRole::kHole) loop.fault = faults.holes[hole++];
  }
  return clean && faults.Clean();
}

}  // namespace

FaceLoops SampledFaceLoops(const TopoDS_Face& face, const TopoDS_Wire& outer, EdgeSampleCache& cache) {
  const bool known = IsKnownPolygonFace(face, cache);
  FaceLoops sampled = Sample(face, outer, kCurvatureDeflection, &cache);
  if (known) return sampled;
  if (Check(sampled)) {
    RememberPolygonFace(face, cache);
    return sampled;
  }
  for (double deflection = kCurvatureDeflection / 2.0;; deflection /= 2.0) {
    sampled = Sample(face, outer, deflection, nullptr);
    if (Check(sampled) || deflection <= kFinestCurvatureDeflection) return sampled;
  }
}

}  // namespace vorntext
