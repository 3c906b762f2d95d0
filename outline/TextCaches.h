// TextCaches: what one run keeps from text to text so that a batch of thousands of
// labels costs little more than writing its bytes: glyph fonts by (font name, font
// size) (fonts/GlyphFontCache.h) and the sampled points of glyph edges at the places they
// were written (EdgeSamples.h), both bounded by what they hold.
// Nothing kept changes a byte of the macro; StraightforwardCaches() turns every
// reuse off (a fresh font per text, every edge sampled anew) for comparison.
#pragma once

#include "faces/ContourFaces.h"
#include "faces/EdgeSamples.h"
#include "glyphs/GlyphOutline.h"

namespace vorntext {

struct TextCaches {
  // The glyphs made under a plant's own chord bound (RunSettings.h), which makes every
  // glyph from its contours instead; the samples kept are the specified sampling's.
  PlantBoundGlyphCache plantBound;
  GlyphFontCache fonts;
  EdgeSampleCache samples;
  // fonts.Dropped() when the samples and the plant-bound glyphs were last let go.
  std::size_t fontsDroppedAtRelease = 0;
};

TextCaches StraightforwardCaches();

// Called after a text's glyph shape is built: the sampled edges hold glyph shapes of
// the fonts that built them, so they are let go once any font has been given up since,
// and a given-up font's glyphs are freed with it. Memory only: the cache's keys hold
// their shapes (EdgeSamples.h), so a missed call keeps shapes longer (within the
// cache's bound), never reuses wrong points.
void ReleaseSamplesOfDroppedFonts(TextCaches& caches);

// After a text whose build failed halfway: nothing it may have left behind is reused.
void ForgetCachedWork(TextCaches& caches);

}  // namespace vorntext
