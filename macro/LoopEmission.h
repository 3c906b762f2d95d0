// The loops of a placed text as PDMS primitives (model/PlacedText.h; the lines are in
// format/MacroFormat.h).
//
// PutVertexLine: one vertex line, of numbers to format or as written.
//
// WriteLoop: an extrusion of the given thickness for an outer or further loop, a
// negative extrusion of twice the thickness for a hole, then a vertex line for every
// point. Points shared by two edges of the glyph are written for each, and nothing
// closes the loop: PDMS closes it.
//
// WriteFace: the face's loops in order, each by its role: the outer loop, then
// "!aOuterLoop = extr" to keep that extrusion; a hole after "!!ce = !aOuterLoop", so
// that PDMS makes it a member of the face's outer extrusion; a further loop with
// neither line. (The geometry stage puts the outer loop first; a macro read back may
// hold a further loop before any outer one.)
#pragma once

#include <vector>

#include "macro/MacroStream.h"
#include "model/PlacedText.h"

namespace vorntext {

// One vertex of a loop: "new vert position E<x> N<y> U<z>" and the line end.
void PutVertexLine(MacroStream& stream, double x, double y, double z);
void PutVertexLine(MacroStream& stream, const WrittenPoint& point);
void WriteLoop(MacroStream& stream, const std::vector<WrittenPoint>& points, bool hole, double thickness);
void WriteFace(MacroStream& stream, const TextFace& face, double thickness);

}  // namespace vorntext
