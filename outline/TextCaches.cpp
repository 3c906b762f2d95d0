/*
 * Switches off, trims or empties what is carried from one text to the next; the drop count
 * recorded at each clearing tells the next release whether a font has gone since.
 */
#include "outline/TextCaches.h"

namespace vorntext {

TextCaches StraightforwardCaches() {
  TextCaches caches;
  caches.fonts = GlyphFontCache(false);
  caches.fonts.shaping = ShapingFonts(0);
  caches.samples = EdgeSampleCache(false);
  caches.plantBound = PlantBoundGlyphCache(false);
  return caches;
}

void ReleaseSamplesOfDroppedFonts(TextCaches& caches) {
  if (caches.fonts.Dropped() == caches.fontsDroppedAtRelease) return;
  caches.samples.Clear();
  caches.plantBound.Clear();
  caches.fontsDroppedAtRelease = caches.fonts.Dropped();
}

void ForgetCachedWork(TextCaches& caches) {
  caches.fonts.ForgetFonts();
  caches.fonts.shaping.Clear();
  caches.samples.Clear();
  caches.plantBound.Clear();
  // Read after ForgetFonts, so that drops counted there do not cause a second clearing.
  caches.fontsDroppedAtRelease = caches.fonts.Dropped();
}

}  // namespace vorntext
