// EmitFaceSolids: the solids of one text, face by face in GlyphFaces order.
//
// Per face: the outer wire (ShapeAnalysis::OuterWire) as an extrusion, then
// "!aOuterLoop = extr" to keep that extrusion. Then every other wire of the face, in
// the face's wire-explorer order: a wire that is the outer wire's partner (same TShape,
// whatever its location or orientation) is skipped; a REVERSED wire is a hole, written
// as "!!ce = !aOuterLoop" and a negative extrusion, so PDMS makes it a member of the
// face's outer extrusion; any other wire is a further extrusion with neither line.
// A face without an outer wire writes nothing.
//
// Every loop is written with the points of FaceLoops.h: a face that fails the polygon
// check is sampled finer. What is still no polygon at the finest sampling is left out
// and returned: a face whose outer loop fails, with all its other loops; a hole or a
// further loop that fails, alone (a left-out hole gets no "!!ce" line either).
#pragma once

#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "macro/EdgeSamples.h"
#include "macro/FaceLoops.h"
#include "macro/MacroStream.h"

namespace vorntext {

struct LeftOutLoop {
  int glyph = 0;  // the face's glyph, GlyphFace::glyph
  LoopRole role = LoopRole::kOuter;  // kOuter: the whole face
  LoopFault fault = LoopFault::kNone;
  int loopsWithIt = 0;  // for a whole face: its other loops, left out with it
};

// One face, its outer wire (ShapeAnalysis::OuterWire, null for a face without one)
// found by the caller; glyph only labels what is left out.
std::vector<LeftOutLoop> EmitFaceSolid(const TopoDS_Face& face, const TopoDS_Wire& outer, int glyph,
                                       double thickness, MacroStream& stream, EdgeSampleCache& samples);
std::vector<LeftOutLoop> EmitFaceSolids(const TopoDS_Shape& glyphShape, double thickness, MacroStream& stream,
                                        EdgeSampleCache& samples);

}  // namespace vorntext
