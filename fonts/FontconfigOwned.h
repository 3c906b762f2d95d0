// FontconfigOwned: fontconfig's objects owned where they are made, each destroyed by
// its own call when its owner goes out of scope.
#pragma once

#include <memory>

#include <fontconfig/fontconfig.h>

namespace vorntext {

struct FontconfigDone {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
  void operator()(FcStrList* list) const { FcStrListDone(list); }
  void operator()(FcCharSet* characters) const { FcCharSetDestroy(characters); }
  void operator()(FcLangSet* languages) const { FcLangSetDestroy(languages); }
};

template <typename Object>
using FontconfigOwned = std::unique_ptr<Object, FontconfigDone>;

}  // namespace vorntext
