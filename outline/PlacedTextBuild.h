// BuildPlacedText: the geometry stage of one text, from its job bytes to the placed
// text that the writer prints (model/PlacedText.h).
//
// The glyph shape is built (GlyphOutline.h). A non-empty text that built no face, or
// whose glyph font could not be set up, is not built: the macro says "Build text
// failed!" for it. Otherwise (an empty text included) it gets its frame (TextFrame.h),
// its faces (TextFaces.h) and, for a batch item, the direction arrow
// (DirectionArrow.h). Either way it carries its report's warnings (TextReport.h),
// naming it as item itemNumber (0: the single text). fontName is UTF-8.
#pragma once

#include <string>

#include <gp_Ax2.hxx>

#include "model/PlacedText.h"
#include "outline/TextCaches.h"
#include "text/TextEncoding.h"

namespace vorntext {

PlacedText BuildPlacedText(const std::string& text, TextEncoding encoding, double height, double thickness,
                           const gp_Ax2& placement, const std::string& fontName, int itemNumber, bool batch,
                           TextCaches& caches);

}  // namespace vorntext
