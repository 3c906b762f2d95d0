// The loops of one glyph face as the macro writes them: sampled (EdgeSamples.h), turned
// into the numbers written (format/MacroNumber.h), checked as PDMS will read them
// (model/LoopValidity.h), and, for a face that fails, sampled again finer.
//
// Points of a loop whose written values are at most one unit apart (model/LoopValidity.h) are
// one point of the glyph rounded two ways: the later is written as the earlier, and
// points at the loop's end as its first point, so that the points checked and the
// points written are the same and a loop that passes its check has no one-unit spur.
//
// A face whose loops all pass at the standard sampling keeps exactly those points (but
// for the joined ones). Only a face
// that fails is sampled again, all its loops together, with the curvature deflection
// halved step by step (0.5, 0.25, ... model units) until the face passes or the
// deflection reaches the floor of 1/1024 model unit; the first passing sampling is
// used. A face that still fails at the floor keeps the floor's sampling, and each loop
// keeps its fault: such loops are left out of the placed text (TextFaces.h).
#pragma once

#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include "faces/EdgeSamples.h"
#include "model/LoopValidity.h"
#include "model/PlacedText.h"

namespace vorntext {

struct FaceLoop {
  LoopRole role = LoopRole::kOuter;
  std::vector<WrittenPoint> points;  // every sampled point of every edge, as written, in writing order
  std::vector<LoopPoint> checked;  // the same points as a reader gets them back (the check's)
  LoopFault fault = LoopFault::kNone;
};

struct FaceLoops {
  std::vector<FaceLoop> loops;  // the outer loop first, then the face's other wires in explorer order
};

inline constexpr double kFinestCurvatureDeflection = 1.0 / 1024.0;

// Points as written (AsWrittenPoint, format/MacroNumber.h).
std::vector<WrittenPoint> AsWrittenPoints(const std::vector<gp_Pnt>& points);

// Joins the loop's points one written unit apart, in place (see above); the joined
// points as read back.
std::vector<LoopPoint> JoinPointsOneUnitApart(std::vector<WrittenPoint>& points);

// The faults of a face made from its font's fill (faces/ContourFaces.h), one per loop,
// its loops' points joined as above, in place. Where a loop crosses or touches itself
// (the font's contour meets itself, or a crossing was rounded onto another edge) the
// face's points are moved off their loops (model/GlyphFill.h) and it is checked again.
std::vector<LoopFault> CheckMadeFace(TextFace& face);

// outer is the face's outer wire (not null); every chord within the bound (EdgeSamples.h).
FaceLoops SampledFaceLoops(const TopoDS_Face& face, const TopoDS_Wire& outer, double bound, EdgeSampleCache& cache);

}  // namespace vorntext
