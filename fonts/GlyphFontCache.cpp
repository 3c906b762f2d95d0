#include "fonts/GlyphFontCache.h"

#include <Font_FontMgr.hxx>
#include <TCollection_AsciiString.hxx>

#include "fonts/FontCoverage.h"
#include "fonts/FontFileData.h"
#include "fonts/FontFolders.h"
#include "fonts/FontFileChoice.h"
#include "fonts/FontNames.h"
#include "fonts/SystemFonts.h"
#include "model/DoubleBits.h"

namespace vorntext {
namespace {

bool Usable(const Handle(StdPrs_BRepFont)& font) { return !font->FTFont().IsNull() && font->FTFont()->IsValid(); }

// Whether the font's own face has every character: the kernel turns to its fallback
// fonts, and so to its font manager, for any that it lacks.
bool FaceHasAll(const StdPrs_BRepFont& font, const std::vector<std::uint32_t>& characters, bool usesSpace) {
  const Handle(Font_FTFont)& face = font.FTFont();
  if (usesSpace && !face->HasSymbol(' ')) return false;
  for (const std::uint32_t c : characters) {
    if (!face->HasSymbol(c)) return false;
  }
  return true;
}

// The face that the manager sets the name up from, when the kernel cannot open its file
// by its path (a font of the user's at a path beyond ASCII on Windows, FontFileData.h);
// none for every other name, which FindAndInit sets up.
std::optional<FontFileFace> ManagerFileOutOfKernelReach(const std::string& kernelName) {
  Font_FontAspect aspect = Font_FontAspect_Regular;
  const Handle(Font_SystemFont) family = Font_FontMgr::GetInstance()->FindFont(
      TCollection_AsciiString(kernelName.c_str()), Font_StrictLevel_Any, aspect, Standard_False);
  if (family.IsNull()) return std::nullopt;
  bool synthesizeItalic = false;
  int faceId = 0;
  const TCollection_AsciiString& path = family->FontPathAny(aspect, synthesizeItalic, faceId);
  if (KernelOpensPath(path.ToCString())) return std::nullopt;
  return FontFileFace{path.ToCString(), faceId};
}

struct SetUp {
  Handle(StdPrs_BRepFont) font;
  bool fromIndexedFile = false;
  std::optional<std::string> standIn;  // said once per name and cache
  std::optional<std::string> fileThatBlocks;  // likewise
};

SetUp SetUpGlyphFont(const std::string& fontName, double fontSize, const std::vector<std::uint32_t>& characters,
                     bool usesSpace, GlyphFontCache& cache) {
  const std::string kernelName = KernelFontName(fontName, cache.lookups);
  if (const std::optional<std::string> blocking = FontFileThatBlocks()) {
    // The manager would read the entries left out: the font is the indexed file's,
    // whatever it lacks (those characters come from other indexed files), or none.
    Font_FontMgr::ToUseUnicodeSubsetFallback() = false;
    const bool firstOfName = cache.FirstLookUpOf(fontName);
    const std::optional<std::string> told = firstOfName ? blocking : std::nullopt;
    const std::optional<FontFileFace> file = RegularFaceFileOf(kernelName, cache.lookups);
    Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
    if (!file || !InitGlyphFontFromFile(*font, file->path, file->faceIndex, fontSize, cache.lookups) ||
        !Usable(font)) {
      // No indexed file has the name, and no font stands in for it.
      return {nullptr, false, firstOfName ? std::optional<std::string>("") : std::nullopt, told};
    }
    font->SetCompositeCurveMode(Standard_True);
    // Kept as it is for later texts: there is no manager to set it up anew.
    return {font, false, std::nullopt, told};
  }
  if (const std::optional<FontFileFace> file = RegularFaceFileOf(kernelName, cache.lookups)) {
    Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
    if (InitGlyphFontFromFile(*font, file->path, file->faceIndex, fontSize, cache.lookups) && Usable(font) &&
        FaceHasAll(*font, characters, usesSpace)) {
      font->SetCompositeCurveMode(Standard_True);
      return {font, true, std::nullopt, std::nullopt};
    }
  }
  PrepareSystemFonts();
  SetUp setUp;
  if (cache.FirstLookUpOf(fontName)) setUp.standIn = FontStandIn(kernelName);
  Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
  if (const std::optional<FontFileFace> file = ManagerFileOutOfKernelReach(kernelName)) {
    InitGlyphFontFromFile(*font, file->path, file->faceIndex, fontSize, cache.lookups);
  } else {
    font->FindAndInit(TCollection_AsciiString(kernelName.c_str()), Font_FontAspect_Regular, fontSize,
                      Font_StrictLevel_Any);
  }
  if (!Usable(font)) return setUp;
  font->SetCompositeCurveMode(Standard_True);
  setUp.font = font;
  return setUp;
}

}  // namespace

void GlyphFontCache::ForgetFonts() {
  dropped_ += fonts_.size();
  fonts_.clear();
  glyphs_ = 0;
}

void GlyphFontCache::Drop(Entries::iterator entry) {
  ++dropped_;
  glyphs_ -= entry->second.glyphs.size();
  fonts_.erase(entry);
}

GlyphFontCache::Entries::iterator GlyphFontCache::LeastRecent(const Key& key) {
  auto oldest = fonts_.end();
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->first != key && (oldest == fonts_.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
  }
  return oldest;
}

template <typename SetUpFont>
GlyphFont GlyphFontCache::Cached(const Key& key, const std::vector<std::uint32_t>& characters, bool usesSpace,
                                 SetUpFont setUpFont) {
  if (!keep_) {
    ++dropped_;  // the previous text's font
    SetUp setUp = setUpFont();
    return {setUp.font, std::move(setUp.standIn), std::move(setUp.fileThatBlocks)};
  }
  auto found = fonts_.find(key);
  if (found != fonts_.end() && found->second.fromIndexedFile && !found->second.font.IsNull() &&
      !FaceHasAll(*found->second.font, characters, usesSpace)) {
    Drop(found);  // set up anew through the manager, for the fallback fonts
    found = fonts_.end();
  }
  // The glyphs the text adds: its distinct characters that the font has not built yet.
  const std::unordered_set<std::uint32_t> distinct(characters.begin(), characters.end());
  std::unordered_set<std::uint32_t> adding;
  for (const std::uint32_t c : distinct) {
    if (found == fonts_.end() || found->second.glyphs.count(c) == 0) adding.insert(c);
  }
  while (glyphs_ + adding.size() > limits_.glyphs) {
    const auto oldest = LeastRecent(key);
    if (oldest == fonts_.end()) break;
    Drop(oldest);
  }
  if (found != fonts_.end() && glyphs_ + adding.size() > limits_.glyphs) {
    Drop(found);
    found = fonts_.end();
    adding = distinct;
  }
  std::optional<std::string> standIn, fileThatBlocks;
  if (found == fonts_.end()) {
    // With a bound of 0 fonts there is no other font to make room: the text's own one
    // is kept until the next text's.
    if (fonts_.size() >= limits_.fonts) {
      const auto oldest = LeastRecent(key);
      if (oldest != fonts_.end()) Drop(oldest);
    }
    SetUp setUp = setUpFont();
    standIn = std::move(setUp.standIn);
    fileThatBlocks = std::move(setUp.fileThatBlocks);
    found = fonts_.emplace(key, Entry{setUp.font, {}, 0, setUp.fromIndexedFile}).first;
  }
  Entry& entry = found->second;
  entry.lastUse = ++uses_;
  for (const std::uint32_t c : adding) {
    if (entry.glyphs.insert(c).second) ++glyphs_;
  }
  return {entry.font, std::move(standIn), std::move(fileThatBlocks)};
}

GlyphFont GlyphFontFor(const std::string& fontName, double fontSize, const std::vector<std::uint32_t>& characters,
                       bool usesSpace, GlyphFontCache& cache) {
  return cache.Cached(GlyphFontCache::Key(fontName, BitsOf(fontSize)), characters, usesSpace,
                      [&] { return SetUpGlyphFont(fontName, fontSize, characters, usesSpace, cache); });
}

Handle(StdPrs_BRepFont) GlyphFontOfFile(const FontFileFace& file, double fontSize,
                                        const std::vector<std::uint32_t>& characters, GlyphFontCache& cache) {
  // A job's font name holds no NUL byte, so no name's key is a file's.
  const GlyphFontCache::Key key(std::string(1, '\0') + file.path + '\0' + std::to_string(file.faceIndex),
                                BitsOf(fontSize));
  return cache.Cached(key, characters, false, [&] {
           Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
           if (!InitGlyphFontFromFile(*font, file.path, file.faceIndex, fontSize, cache.lookups) || !Usable(font)) {
             return SetUp{};
           }
           font->SetCompositeCurveMode(Standard_True);
           return SetUp{font, false, std::nullopt, std::nullopt};
         })
      .font;
}

}  // namespace vorntext
