/*
 * Hands out a glyph font for a name and size, reusing a cached one while the limits on fonts and
 * glyphs allow. GlyphFontFor works out which characters the text adds, makes room by dropping
 * fonts, sets up a font if none is left for the key, and then records the use. The cache's glyph
 * total must match the sum of its entries' sets: Drop subtracts from it and the last loop adds to
 * it.
 */
#include "outline/GlyphFontCache.h"

#include <cstring>

#include <TCollection_AsciiString.hxx>

#include "outline/FontCoverage.h"
#include "outline/SystemFonts.h"

namespace vorntext {
namespace {

Handle(StdPrs_BRepFont) SetUpGlyphFont(const std::string& fontName, double fontSize) {
  PrepareSystemFonts();
  WarnIfFontNotInstalled(fontName);
  Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
  font->FindAndInit(TCollection_AsciiString(fontName.c_str()), Font_FontAspect_Regular, fontSize,
                    Font_StrictLevel_Any);
  if (font->FTFont().IsNull() || !font->FTFont()->IsValid()) return Handle(StdPrs_BRepFont)();
  font->SetCompositeCurveMode(Standard_True);
  return font;
}

using Key = std::pair<std::string, std::uint64_t>;

// The count is lowered before the erase, which destroys the entry and invalidates the iterator.
void Drop(GlyphFontCache& cache, std::map<Key, GlyphFontCache::Entry>::iterator entry) {
  ++cache.dropped;
  cache.glyphs -= entry->second.glyphs.size();
  cache.fonts.erase(entry);
}

// The least recently used font other than the one for key; end() when there is none.
std::map<Key, GlyphFontCache::Entry>::iterator LeastRecent(GlyphFontCache& cache, const Key& key) {
  auto oldest = cache.fonts.end();
  for (auto it = cache.fonts.begin(); it != cache.fonts.end(); ++it) {
    if (it->first != key && (oldest == cache.fonts.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
  }
  return oldest;
}

}  // namespace

Handle(StdPrs_BRepFont) GlyphFontFor(const std::string& fontName, double fontSize,
                                     const std::vector<std::uint32_t>& characters, GlyphFontCache& cache) {
  if (!cache.enabled) {
    ++cache.dropped;  // the previous text's font
    return SetUpGlyphFont(fontName, fontSize);
  }
  // The size is compared by its bits, so only an identical double shares a font: 0.1 + 0.2 and 0.3
  // get one each.
  std::uint64_t sizeBits = 0;
  std::memcpy(&sizeBits, &fontSize, sizeof sizeBits);
  const Key key(fontName, sizeBits);

  auto found = cache.fonts.find(key);
  // The glyphs the text adds: its distinct characters that the font has not built yet.
  const std::unordered_set<std::uint32_t> distinct(characters.begin(), characters.end());
  std::unordered_set<std::uint32_t> adding;
  for (const std::uint32_t c : distinct) {
    if (found == cache.fonts.end() || found->second.glyphs.count(c) == 0) adding.insert(c);
  }
  // With a limit of 100, 90 glyphs held and 20 to add, dropping a font of 30 leaves 60 + 20 and
  // the loop ends. The text's own font is spared here.
  while (cache.glyphs + adding.size() > cache.maxGlyphs) {
    const auto oldest = LeastRecent(cache, key);
    if (oldest == cache.fonts.end()) break;
    Drop(cache, oldest);
  }
  // The text's own font is now the only one left and still too full, so it is started afresh and
  // every distinct character counts as added again. A text with more characters than the limit is
  // served all the same.
  if (found != cache.fonts.end() && cache.glyphs + adding.size() > cache.maxGlyphs) {
    Drop(cache, found);
    found = cache.fonts.end();
    adding = distinct;
  }
  if (found == cache.fonts.end()) {
    if (cache.fonts.size() >= cache.maxFonts) Drop(cache, LeastRecent(cache, key));
    // A null font is cached as well, so a name that could not be set up is not tried again until
    // its entry is dropped.
    found = cache.fonts.emplace(key, GlyphFontCache::Entry{SetUpGlyphFont(fontName, fontSize), {}, 0}).first;
  }
  GlyphFontCache::Entry& entry = found->second;
  // A running counter instead of a clock: no two uses tie, and the smallest value is the oldest.
  entry.lastUse = ++cache.uses;
  for (const std::uint32_t c : adding) {
    if (entry.glyphs.insert(c).second) ++cache.glyphs;
  }
  return entry.font;
}

}  // namespace vorntext
