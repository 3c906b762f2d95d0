// The flat arrow written after every batch text: it lies in the glyph plane, starts at
// the right end of the text on its centre line and points along local +x, which the
// SUBS orientation turns into the item's direction.
//
// With s = 0.6 x height (the font size) and the origin O = (R x F, 0, 0), where R is the
// text box's right edge in font units and F the glyph font's Scale(), the seven
// vertices run clockwise seen from +z from the shaft's upper corner above O: a shaft
// 0.8 s long and 0.2 s wide, then a head 0.4 s long and 0.6 s wide with its tip at
// O.x + 1.2 s. Each vertex is reached from O step by step, every sum formed left to
// right in double precision (so 0.1 s + 0.2 s, never 0.3 s), and its zeros are
// positive: "0.000000". The first vertex is not repeated.
#pragma once

#include <array>
#include <vector>

#include <gp_XYZ.hxx>

#include "model/PlacedText.h"

namespace vorntext {

std::array<gp_XYZ, 7> ArrowOutline(double originX, double s);

// The outline as written: the arrow's loop, an extrusion of the text's thickness.
std::vector<WrittenPoint> ArrowLoop(double originX, double s);

}  // namespace vorntext
