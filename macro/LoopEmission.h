// EmitLoop: one wire of a glyph face as one PDMS primitive.
//
//   outer (hole false):  "new extr height <t>" / "new loop" / vertex lines
//   hole  (hole true):   "new nxtr height <t + t> new loop" / vertex lines
//
// The edges come in the wire explorer's order; each is sampled by the kernel's
// tangential deflection (1 rad, 1 model unit, at least 2 points, parametric tolerance
// 1e-9, minimum length 1e-7) and every point is written, from the edge's first
// parameter to its last, in the shape's coordinates with the edge's location applied.
// Orientation is never consulted, points shared by two edges are written for each, and
// nothing closes the loop: PDMS closes it.
#pragma once

#include <TopoDS_Shape.hxx>

#include "macro/MacroStream.h"

namespace vorntext {

void EmitLoop(const TopoDS_Shape& wire, bool hole, double thickness, MacroStream& stream);

}  // namespace vorntext
