// EmitFaceSolids: the solids of one text, face by face in GlyphFaces order.
//
// Per face: the outer wire (ShapeAnalysis::OuterWire) as an extrusion, then
// "!aOuterLoop = extr" to keep that extrusion. Then every other wire of the face, in
// the face's wire-explorer order: a wire that is the outer wire's partner (same TShape,
// whatever its location or orientation) is skipped; a REVERSED wire is a hole, written
// as "!!ce = !aOuterLoop" and a negative extrusion, so PDMS makes it a member of the
// face's outer extrusion; any other wire is a further extrusion with neither line.
// A face without an outer wire writes nothing.
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "macro/EdgeSamples.h"
#include "macro/MacroStream.h"

namespace vorntext {

void EmitFaceSolid(const TopoDS_Face& face, double thickness, MacroStream& stream, EdgeSampleCache& samples);
// The same with the face's outer wire already found.
void EmitFaceSolid(const TopoDS_Face& face, const TopoDS_Wire& outer, double thickness, MacroStream& stream,
                   EdgeSampleCache& samples);
void EmitFaceSolids(const TopoDS_Shape& glyphShape, double thickness, MacroStream& stream, EdgeSampleCache& samples);

}  // namespace vorntext
