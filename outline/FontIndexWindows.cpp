// IndexedFacesOfFamily on Windows: not yet asked; the kernel's font manager chooses.
#include "outline/FontIndex.h"

namespace vorntext {

IndexedFaces IndexedFacesOfFamily(const std::string&) { return {}; }

}  // namespace vorntext
