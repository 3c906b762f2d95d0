// The lines that open one text in the macro: either the two failure lines of a text
// that built nothing, or the placement block that defines the PDMS variables !aPos,
// !aDir, !aDx and !aOri and creates the SUBS that will own the text's solids.
//
// The frame is made from a kernel placement (TextFrameOf): the placement's main
// direction is the direction the text runs (the SUBS's X axis, !aDx); its X direction,
// which the kernel chooses perpendicular to it, is the SUBS's up axis (!aDir). Up is
// that X direction, replaced by exactly (0, 0, 1) when it lies within 1e-7 rad of +Z or
// of -Z (bounds included). The position is P = L + Up x height x 0.52, each coordinate
// formed as L + (Up x height) x 0.52. Values are written as the kernel holds them: a
// negative zero stays "-0.000000".
#pragma once

#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "macro/MacroStream.h"
#include "model/PlacedText.h"

namespace vorntext {

void WriteFailureLines(MacroStream& stream);

gp_Dir UpDirection(const gp_Ax2& placement);
gp_Pnt TextPosition(const gp_Ax2& placement, double height);
TextFrame TextFrameOf(const gp_Ax2& placement, double height);

// Lines 1 to 13; the SUBS is created at !aPos with !aOri for a batch item and without
// position or orientation for the single text.
void WritePlacementBlock(MacroStream& stream, const TextFrame& frame, bool batch);

}  // namespace vorntext
