/*
 * Puts Simplified Chinese faces ahead of others in two separate places: a list of candidate faces
 * and the font manager's "cjk" fallback names. For the list, faces are grouped by file path, and
 * each group of two or more is split by what the faces' name tables say. Those answers are kept in
 * the caller's FontLookups, so later calls with the same lookups don't reopen a face.
 */
#include "fonts/SimplifiedChineseFaces.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TColStd_SequenceOfHAsciiString.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include "fonts/FontFileData.h"

namespace vorntext {
namespace {

bool ReadNamedInSimplifiedChinese(const FontFileFace& face, FontLookups& lookups) {
  const std::optional<FreeTypeFace> opened = OpenFreeTypeFace(face.path, face.faceIndex, lookups);
  // A face that cannot be opened counts as not Chinese, and the caller stores that answer like any
  // other.
  if (!opened) return false;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(opened->face.get());
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(opened->face.get(), i, &name) == 0 && name.platform_id == TT_PLATFORM_MICROSOFT &&
        name.language_id == TT_MS_LANGID_CHINESE_PRC) {
      return true;
    }
  }
  return false;
}

// Each face read once per run: a batch borrows many characters from one collection.
bool NamedInSimplifiedChinese(const FontFileFace& face, FontLookups& lookups) {
  const std::pair<std::string, long> key(face.path, face.faceIndex);
  const auto found = lookups.namedInSimplifiedChinese.find(key);
  if (found != lookups.namedInSimplifiedChinese.end()) return found->second;
  const bool named = ReadNamedInSimplifiedChinese(face, lookups);
  lookups.namedInSimplifiedChinese.emplace(key, named);
  return named;
}

}  // namespace

std::vector<FontFileFace> SimplifiedChineseFacesFirst(std::vector<FontFileFace> faces, FontLookups& lookups) {
  std::vector<bool> done(faces.size(), false);
  for (std::size_t first = 0; first < faces.size(); ++first) {
    if (done[first]) continue;
    std::vector<std::size_t> places;
    for (std::size_t i = first; i < faces.size(); ++i) {
      if (faces[i].path == faces[first].path) places.push_back(i);
    }
    for (const std::size_t i : places) done[i] = true;
    if (places.size() < 2) continue;
    std::vector<FontFileFace> chinese;
    std::vector<FontFileFace> others;
    for (const std::size_t i : places) {
      (NamedInSimplifiedChinese(faces[i], lookups) ? chinese : others).push_back(faces[i]);
    }
    chinese.insert(chinese.end(), others.begin(), others.end());
    // The group refills just its own positions: with faces A0, B0, A2 where A2 is the Chinese one,
    // places is {0, 2} and the result is A2, B0, A0.
    for (std::size_t k = 0; k < places.size(); ++k) faces[places[k]] = chinese[k];
  }
  return faces;
}

void PutSimplifiedChineseBeforeJapanese(Font_FontMgr& fonts) {
  TColStd_SequenceOfHAsciiString candidates;
  // Copied before the alias is cleared, since the loop rebuilds the alias from this copy in the
  // same order.
  fonts.GetFontAliases(candidates, "cjk");
  fonts.RemoveFontAlias("cjk", TCollection_AsciiString());
  for (const Handle(TCollection_HAsciiString)& candidate : candidates) {
    if (candidate->String().IsEqual("noto sans cjk jp")) fonts.AddFontAlias("cjk", "noto sans cjk sc");
    fonts.AddFontAlias("cjk", candidate->String());
  }
}

}  // namespace vorntext
