// A text's placement (model/PlacedText.h): where its SUBS stands and how it is turned. The
// single text stands at the world origin in the XY plane; a batch item at its anchor,
// with a kernel placement made from it: its main direction is the direction the text
// runs (the SUBS's X axis, !aDx); its X direction, which the kernel chooses
// perpendicular to it, is the SUBS's up axis (!aDir): the kernel's axes stand swapped
// against the SUBS's, here and nowhere else.
//
// Up is that X direction, replaced by exactly (0, 0, 1) when it lies within 1e-7 rad of
// +Z or of -Z (bounds included). The position is P = L + Up x height x 0.52, each
// coordinate formed as L + (Up x height) x 0.52. Values are kept as the kernel holds
// them: a negative zero stays one.
#pragma once

#include <optional>

#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>

#include "model/PlacedText.h"

namespace vorntext {

// Where a batch item stands: its anchor, and the direction it runs (a unit vector).
struct ItemPlace {
  WorldVector anchor;
  WorldVector direction;
};

// The placement of a text at its place: none is the single text's (the world's XY plane).
// Throws the kernel's Standard_ConstructionError for a direction of zero length.
TextPlacement TextPlacementAt(const std::optional<ItemPlace>& place, double height);

gp_Dir UpDirection(const gp_Ax2& placement);
TextPlacement TextPlacementOf(const gp_Ax2& placement, double height);

}  // namespace vorntext
