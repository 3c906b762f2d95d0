/*
 * Turns a font name into a registered key by comparing it with the keys of the faces the index
 * lists, and keeps the answer in the run's lookups.
 */
#include "fonts/FontNames.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "fonts/FaceRegistration.h"
#include "fonts/FontIndex.h"

namespace vorntext {
namespace {

std::string FindKernelFontName(const std::string& name, FontLookups& lookups) {
  const TCollection_AsciiString key = FontKeyOf(name);
  // An empty name is the manager's "any font"; names starting "olf " are the manager's
  // single-stroke fonts.
  if (key.IsEmpty() || key.StartsWith("olf ")) return name;
  std::optional<TCollection_AsciiString> regular;
  std::optional<TCollection_AsciiString> first;
  for (const FontFileFace& face : IndexedFacesOfFamilies({name}).faces) {
    const std::optional<FaceRegistration> registration = ReadFaceRegistration(face.path, face.faceIndex, lookups);
    if (!registration) continue;
    // One face under the asked key settles it, even after others have filled regular or first, so
    // neither is used until the loop has ended.
    if (registration->key.IsEqual(key)) return name;
    if (!first) first = registration->key;
    if (!regular && registration->aspect == Font_FontAspect_Regular) regular = registration->key;
  }
  if (regular) return regular->ToCString();
  if (first) return first->ToCString();
  return name;
}

}  // namespace

std::string KernelFontName(const std::string& name, FontLookups& lookups) {
  auto found = lookups.kernelNames.find(name);
  if (found == lookups.kernelNames.end()) {
    // A name that comes back unchanged is stored too, so asking for it again searches no index and
    // reads no face.
    found = lookups.kernelNames.emplace(name, FindKernelFontName(name, lookups)).first;
    if (found->second != name) spdlog::debug("font \"{}\" is \"{}\" to the kernel", name, found->second);
  }
  return found->second;
}

}  // namespace vorntext
