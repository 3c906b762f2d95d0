// MacroCaches: what one run keeps from text to text so that a batch of thousands of
// labels costs little more than writing its bytes: a glyph font per (font name, font
// size) and the sampled points of every glyph edge at every place it was written.
// Nothing kept changes a byte of the macro; StraightforwardCaches() turns every
// reuse off (a fresh font per text, every edge sampled anew, every line handed to the
// file as it ends) for comparison.
#pragma once

#include "macro/EdgeSamples.h"
#include "outline/GlyphOutline.h"

namespace vorntext {

struct MacroCaches {
  GlyphFontCache fonts;
  EdgeSampleCache samples;
  bool handOverEachLine = false;
};

MacroCaches StraightforwardCaches();

}  // namespace vorntext
