// BuildPlacedText: the geometry stage of one text, from its decoded text to the placed
// text that the writer prints (model/PlacedText.h).
//
// The glyph shape is built (GlyphOutline.h). A non-empty text that built no face, or
// whose glyph font could not be set up, is not built: the macro says "Build text
// failed!" for it. Otherwise (an empty text included) it gets its placement (TextPlacement.h),
// its faces (TextFaces.h) and, for a batch item (one with a place), the direction
// arrow (DirectionArrow.h). Either way it carries the warnings of what its build
// noticed (TextNotes.h), naming it by its item number.
//
// A build that fails in the geometry kernel or a library, or runs out of memory, gives
// a placed text that is not built and says why (PlacedText::failure): what the text
// had taken is given back as the failure unwinds, and the caches are emptied, so that
// the next text starts with the memory the run had before it and reuses nothing the
// failed one may have left half made.
#pragma once

#include <optional>
#include <string>

#include "model/PlacedText.h"
#include "outline/RunSettings.h"
#include "outline/TextCaches.h"
#include "outline/TextPlacement.h"
#include "text/TextEncoding.h"

namespace vorntext {

// One text of the job, as the run asks for it.
struct TextRequest {
  DecodedText text;
  TextEncoding jobEncoding = TextEncoding::kCodePage936;  // which the text may have been read otherwise than
  double height = 0.0;
  double thickness = 0.0;
  std::optional<ItemPlace> place;  // a batch item's; none for the single text
  std::string fontName;  // UTF-8
  int itemNumber = 0;  // 0: the single text
};

// settings: the run's (RunSettings.h), read once at start-up.
PlacedText BuildPlacedText(const TextRequest& request, const RunSettings& settings, TextCaches& caches);

}  // namespace vorntext
