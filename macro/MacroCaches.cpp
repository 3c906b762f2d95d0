#include "macro/MacroCaches.h"

namespace vorntext {

MacroCaches StraightforwardCaches() {
  MacroCaches caches;
  caches.fonts.enabled = false;
  caches.samples.enabled = false;
  caches.handOverEachLine = true;
  return caches;
}

}  // namespace vorntext
