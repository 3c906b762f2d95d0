/*
 * Sets up and empties the caches of a run, keeping edge samples in step with the fonts through a
 * count of dropped fonts.
 */
#include "macro/MacroCaches.h"

namespace vorntext {

MacroCaches StraightforwardCaches() {
  MacroCaches caches;
  caches.fonts.enabled = false;
  caches.samples.enabled = false;
  caches.handOverEachLine = true;
  return caches;
}

void ReleaseSamplesOfDroppedFonts(MacroCaches& caches) {
  if (caches.fonts.dropped == caches.fontsDroppedBySamples) return;
  ClearEdgeSamples(caches.samples);
  caches.fontsDroppedBySamples = caches.fonts.dropped;
}

void ForgetCachedWork(MacroCaches& caches) {
  // Counted before the clear, which would leave a size of zero.
  caches.fonts.dropped += caches.fonts.fonts.size();
  caches.fonts.fonts.clear();
  caches.fonts.glyphs = 0;
  ClearEdgeSamples(caches.samples);
  caches.fontsDroppedBySamples = caches.fonts.dropped;
}

}  // namespace vorntext
