// A text's frame (model/PlacedText.h) made from a kernel placement. The placement's
// main direction is the direction the text runs (the SUBS's X axis, !aDx); its X
// direction, which the kernel chooses perpendicular to it, is the SUBS's up axis
// (!aDir): the kernel's axes stand swapped against the SUBS's, here and nowhere else.
//
// Up is that X direction, replaced by exactly (0, 0, 1) when it lies within 1e-7 rad of
// +Z or of -Z (bounds included). The position is P = L + Up x height x 0.52, each
// coordinate formed as L + (Up x height) x 0.52. Values are kept as the kernel holds
// them: a negative zero stays one.
#pragma once

#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "model/PlacedText.h"

namespace vorntext {

gp_Dir UpDirection(const gp_Ax2& placement);
gp_Pnt TextPosition(const gp_Ax2& placement, double height);
TextFrame TextFrameOf(const gp_Ax2& placement, double height);

}  // namespace vorntext
