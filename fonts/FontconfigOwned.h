// FontconfigOwned: fontconfig's objects owned where they are made, each destroyed by
// its own call when its owner goes out of scope. fontconfig answers a lack of memory
// with a null object or a false result, which its next call would dereference:
// Created and Added turn those into std::bad_alloc, which costs the text or the run
// ("out of memory"), never the process.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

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

// Some of fontconfig's own steps do not survive a lack of memory (a search for the
// fonts with a character ends in a crash inside FcConfigSubstitute when an allocation
// fails there). So before such a search this much memory must be to be had, and is
// given back at once: where it is not, std::bad_alloc, before fontconfig runs short.
// The room is asked for, never written: filling 8 MiB at every search cost a single
// text a third of its time. The volatile pointer keeps the compiler from leaving the
// request out.
inline constexpr std::size_t kFontconfigRoom = std::size_t{8} << 20;
inline void MakeRoomForFontconfig() {
  char* volatile room = new char[kFontconfigRoom];
  delete[] room;
}

// The new object, owned; std::bad_alloc where fontconfig could not make it.
template <typename Object>
FontconfigOwned<Object> Created(Object* made) {
  if (!made) throw std::bad_alloc();
  return FontconfigOwned<Object>(made);
}

// A call that adds to an object (FcPatternAdd..., FcCharSetAddChar, FcLangSetAdd):
// std::bad_alloc where it could not.
inline void Added(FcBool added) {
  if (!added) throw std::bad_alloc();
}

}  // namespace vorntext
