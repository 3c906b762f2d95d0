// EmitTextSolids: everything the macro holds for one text, in this order:
//   the glyph shape is built (outline/GlyphOutline.h);
//   a non-empty text that built no face, or whose glyph font could not be set up, gets
//   the two failure lines and nothing else;
//   otherwise (an empty text included) the placement block and its SUBS line, the face
//   solids, and for a batch item the direction arrow.
// Writes whole lines only and leaves the stream as it found it otherwise. Returns what
// the caller reports to the designer (TextReport.h).
#pragma once

#include <string>

#include <gp_Ax2.hxx>

#include "macro/MacroStream.h"
#include "macro/MacroCaches.h"
#include "macro/TextReport.h"

namespace vorntext {

TextReport EmitTextSolids(const std::string& text, TextEncoding encoding, double height, double thickness,
                          const gp_Ax2& placement, const std::string& fontName, bool batch, MacroStream& stream,
                          MacroCaches& caches);

}  // namespace vorntext
