/*
 * Turns one face of a font file into the name, lower-case key and aspect it is registered under,
 * and enters such a face in the font manager. The face is opened through FreeType, and the aspect
 * words that its style flags account for are cut from the style name; what is left is appended to
 * the family name. A job's font name goes through the same lowering, so the two keys can be
 * compared directly.
 */
#include "fonts/FaceRegistration.h"

#include <memory>

#include <Font_SystemFont.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/FontFileData.h"

namespace vorntext {
namespace {

// The search is case-sensitive and also matches inside a word: "SemiBold" becomes "Semi".
// Positions count from 1, and -1 means not found.
void RemoveFirst(TCollection_AsciiString& style, const char* word) {
  const int at = style.Search(word);
  if (at != -1) style.Remove(at, TCollection_AsciiString(word).Length());
}

// Removes the first of two synonyms that the style holds ("Italic", else "Oblique").
void RemoveFirstOf(TCollection_AsciiString& style, const char* word, const char* synonym) {
  if (style.Search(word) != -1) {
    RemoveFirst(style, word);
  } else {
    RemoveFirst(style, synonym);
  }
}

}  // namespace

std::optional<FaceRegistration> ReadFaceRegistration(const std::string& path, long faceIndex, FontLookups& lookups) {
  const std::optional<FreeTypeFace> opened = OpenFreeTypeFace(path, faceIndex, lookups);
  if (!opened) return std::nullopt;
  const std::unique_ptr<FT_FaceRec_, FaceDone>& face = opened->face;
  if (face->family_name == nullptr || FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) return std::nullopt;

  FaceRegistration registration;
  TCollection_AsciiString family(face->family_name);
  TCollection_AsciiString style(face->style_name != nullptr ? face->style_name : "");
  // The whole flags word, named-instance count included, as the manager compares it:
  // an instance of a variable font is registered as regular whatever its style.
  const FT_Long flags = face->style_flags;
  if (flags == (FT_STYLE_FLAG_ITALIC | FT_STYLE_FLAG_BOLD)) {
    registration.aspect = Font_FontAspect_BoldItalic;
    RemoveFirstOf(style, "Italic", "Oblique");
    RemoveFirst(style, "Bold");
  } else if (flags == FT_STYLE_FLAG_ITALIC) {
    registration.aspect = Font_FontAspect_Italic;
    RemoveFirstOf(style, "Italic", "Oblique");
  } else if (flags == FT_STYLE_FLAG_BOLD) {
    registration.aspect = Font_FontAspect_Bold;
    RemoveFirst(style, "Bold");
  }
  RemoveFirstOf(style, "Regular", "Book");
  style.LeftAdjust();
  style.RightAdjust();
  // A word cut from the middle leaves two spaces: "Semi Bold Wide" becomes "Semi  Wide", then
  // "Semi Wide".
  for (int at = style.Search("  "); at != -1; at = style.Search("  ")) style.Remove(at, 1);
  if (!style.IsEmpty()) family = family + " " + style;
  registration.name = family;
  // Lowered in place, so the name must be copied out first.
  family.LowerCase();
  registration.key = family;
  // The high 16 bits count the named instances: 0x30002 gives 3, and since it equals no flag
  // above, "Bold" stays in the name.
  registration.hasNamedInstances = (flags >> 16) > 0;
  return registration;
}

TCollection_AsciiString FontKeyOf(const std::string& fontName) {
  TCollection_AsciiString key(fontName.c_str());
  key.LowerCase();
  return key;
}

bool RegisterFace(Font_FontMgr& fonts, const std::string& path, long faceIndex, const FaceRegistration& registration) {
  const Handle(Font_SystemFont) font = new Font_SystemFont(registration.name);
  font->SetFontPath(registration.aspect, TCollection_AsciiString(path.c_str()), static_cast<Standard_Integer>(faceIndex));
  // With false, an existing registration is not overridden.
  return fonts.RegisterFont(font, false);
}

}  // namespace vorntext
