// WriteLoop: one loop of a glyph face as one PDMS primitive: an extrusion of the given
// thickness for an outer loop, a negative extrusion of twice the thickness for a hole
// (the header lines are in MacroFormat.h), then a vertex line for every point.
//
// The points are the loop's as FaceLoops.h samples them: the wire's edges in the wire
// explorer's order, each with every one of its sampled points (EdgeSamples.h). Points
// shared by two edges are written for each, the wire's orientation is never consulted,
// and nothing closes the loop: PDMS closes it.
#pragma once

#include <vector>

#include <gp_Pnt.hxx>

#include "macro/MacroStream.h"

namespace vorntext {

void WriteLoop(const std::vector<gp_Pnt>& points, bool hole, double thickness, MacroStream& stream);

}  // namespace vorntext
