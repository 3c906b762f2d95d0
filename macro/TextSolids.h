// One text's trip from its job bytes to its macro lines, in two stages.
//
// BuildPlacedText, the geometry: the glyph shape is built (outline/GlyphOutline.h); a
// non-empty text that built no face, or whose glyph font could not be set up, is not
// built (the macro says "Build text failed!" for it); otherwise (an empty text
// included) its frame, its faces (FaceSolids.h) and for a batch item the direction
// arrow, and the warnings of its report (TextReport.h), naming it as item itemNumber
// (0: the single text).
//
// WritePlacedText, the bytes: the two failure lines of a text not built; otherwise the
// placement block and its SUBS line, the faces, and the arrow. Writes whole lines only.
#pragma once

#include <string>

#include <gp_Ax2.hxx>

#include "macro/MacroCaches.h"
#include "macro/MacroStream.h"
#include "model/PlacedText.h"
#include "outline/TextEncoding.h"

namespace vorntext {

PlacedText BuildPlacedText(const std::string& text, TextEncoding encoding, double height, double thickness,
                           const gp_Ax2& placement, const std::string& fontName, int itemNumber, bool batch,
                           MacroCaches& caches);

void WritePlacedText(const PlacedText& text, MacroStream& stream);

}  // namespace vorntext
