#include "outline/TextCaches.h"

namespace vorntext {

TextCaches StraightforwardCaches() {
  TextCaches caches;
  caches.fonts.enabled = false;
  caches.fonts.shaping = ShapingFonts(0);
  caches.samples.enabled = false;
  caches.bounded.enabled = false;
  return caches;
}

void ReleaseSamplesOfDroppedFonts(TextCaches& caches) {
  if (caches.fonts.dropped == caches.fontsDroppedBySamples) return;
  ClearEdgeSamples(caches.samples);
  caches.bounded.glyphs.clear();
  caches.fontsDroppedBySamples = caches.fonts.dropped;
}

void ForgetCachedWork(TextCaches& caches) {
  caches.fonts.dropped += caches.fonts.fonts.size();
  caches.fonts.fonts.clear();
  caches.fonts.glyphs = 0;
  caches.fonts.shaping.Clear();
  ClearEdgeSamples(caches.samples);
  caches.bounded.glyphs.clear();
  caches.fontsDroppedBySamples = caches.fonts.dropped;
}

}  // namespace vorntext
