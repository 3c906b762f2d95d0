// WritePlacedText: one placed text's lines (model/PlacedText.h): its warnings for PDMS
// ("$p Warning: " lines, MacroMessage.h); then the two failure lines of a text not
// built, or else the placement block and its SUBS line, the faces in order, and a
// batch item's direction arrow. Writes whole lines only.
#pragma once

#include "macro/MacroStream.h"
#include "model/PlacedText.h"

namespace vorntext {

void WritePlacedText(MacroStream& stream, const PlacedText& text);

}  // namespace vorntext
