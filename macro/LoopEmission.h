// EmitLoop: one wire of a glyph face as one PDMS primitive: an extrusion of the given
// thickness for an outer wire, a negative extrusion of twice the thickness for a hole
// (the header lines are in MacroFormat.h), then a vertex line for every sampled point.
//
// The edges come in the wire explorer's order, each with every one of its sampled
// points (EdgeSamples.h). Points shared by two edges are written for each, the wire's
// orientation is never consulted, and nothing closes the loop: PDMS closes it.
#pragma once

#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include "macro/EdgeSamples.h"
#include "macro/MacroStream.h"

namespace vorntext {

void EmitLoop(const TopoDS_Shape& wire, bool hole, double thickness, MacroStream& stream, EdgeSampleCache& samples);

// The same primitive from points already sampled (FaceLoops.h).
void WriteLoop(const std::vector<gp_Pnt>& points, bool hole, double thickness, MacroStream& stream);

}  // namespace vorntext
