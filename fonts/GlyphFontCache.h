// GlyphFontCache: the glyph fonts a run keeps from text to text, and how much.
//
// A glyph font (StdPrs_BRepFont) is set up for one font name and one font size, and
// keeps the shape of every glyph it has built. Setting one up and building glyphs is
// the dearest part of a text, so a batch reuses them; but a batch whose texts all have
// their own heights never reuses one, and a batch of thousands of distinct Chinese
// characters makes one font hold them all. So the cache is bounded by what it holds:
//   - at most GlyphFontLimits::fonts fonts, the least recently used going first;
//   - at most GlyphFontLimits::glyphs glyphs over all its fonts (counted as the distinct characters
//     each font was asked for): before a text would pass that, the least recently used
//     other fonts go, and a font that still holds too many is set up anew.
// A font set up anew builds the same glyphs, so nothing of this changes the macro.
// With the cache off every text gets a fresh font.
//
// A font is set up from the file that the system's font index names for it
// (FontFileChoice.h) when that file's face has every character the text loads: then
// the kernel's font manager, which opens every installed font file, is not needed. It
// is needed for a name that is not installed, an alias, and a character that the face
// lacks (the fallback fonts): then the font is set up through the manager; a font from
// the file that a later text needs the fallback fonts for is set up anew that way. Both set up the same face, so neither changes the macro.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <StdPrs_BRepFont.hxx>

#include "fonts/FontIndex.h"
#include "fonts/FontLookups.h"
#include "fonts/RunShaping.h"

namespace vorntext {

// Measured on the benchmark's batches (docs/performance.md): a label batch uses four
// heights, and a WenQuanYi glyph takes about 25 KB.
inline constexpr std::size_t kMaxCachedGlyphFonts = 8;
inline constexpr std::size_t kMaxCachedGlyphs = 1500;

// A glyph font as GlyphFontFor gives it (below).
struct GlyphFont {
  Handle(StdPrs_BRepFont) font;
  std::optional<std::string> standIn;
  std::optional<std::string> fileThatBlocks;
};

struct GlyphFontLimits {
  std::size_t fonts = kMaxCachedGlyphFonts;  // 0 keeps the text's own font until the next text's
  std::size_t glyphs = kMaxCachedGlyphs;
};

// The bounds are the cache's own: only its functions below add or give up a font, so
// its count of glyphs is always that of its fonts, and it never holds more fonts than
// its bound but for the text's own.
class GlyphFontCache {
 public:
  // A cache that keeps fonts within the limits; with keep false, every text gets a
  // fresh font.
  explicit GlyphFontCache(bool keep = true, GlyphFontLimits limits = {}) : keep_(keep), limits_(limits) {}

  std::size_t FontCount() const { return fonts_.size(); }
  // Fonts given up so far (with the cache off: each one after its text). Their glyph
  // shapes may be freed once the texts built with them are done.
  std::size_t Dropped() const { return dropped_; }
  // Gives up every font kept (after a text whose build failed halfway).
  void ForgetFonts();
  // Whether the name's installation is looked up for the first time.
  bool FirstLookUpOf(const std::string& fontName) { return namesChecked_.insert(fontName).second; }

  // What the run asked of the system and the font files, whether or not it keeps fonts.
  FontLookups lookups;
  // HarfBuzz's fonts of the faces that texts were set in (RunShaping.h).
  ShapingFonts shaping;

 private:
  struct Entry {
    Handle(StdPrs_BRepFont) font;
    std::unordered_set<std::uint32_t> glyphs;  // the characters it was asked for
    std::uint64_t lastUse = 0;
    bool fromIndexedFile = false;  // set up from the indexed file, not through the manager
  };
  // Key: the font name's bytes and the bit pattern of the font size.
  using Key = std::pair<std::string, std::uint64_t>;
  using Entries = std::map<Key, Entry>;

  friend GlyphFont GlyphFontFor(const std::string& fontName, double fontSize,
                                const std::vector<std::uint32_t>& characters, bool usesSpace, GlyphFontCache& cache);
  friend Handle(StdPrs_BRepFont) GlyphFontOfFile(const FontFileFace& file, double fontSize,
                                                 const std::vector<std::uint32_t>& characters, GlyphFontCache& cache);
  // The font under the key, set up by setUpFont when the cache has none (or with the
  // cache off), the bounds kept.
  template <typename SetUpFont>
  GlyphFont Cached(const Key& key, const std::vector<std::uint32_t>& characters, bool usesSpace, SetUpFont setUpFont);
  void Drop(Entries::iterator entry);
  // The least recently used font other than the one for key; end() when there is none.
  Entries::iterator LeastRecent(const Key& key);

  bool keep_;
  GlyphFontLimits limits_;
  Entries fonts_;
  std::size_t glyphs_ = 0;  // over all entries
  std::uint64_t uses_ = 0;
  std::size_t dropped_ = 0;
  std::set<std::string> namesChecked_;  // font names whose installation was looked up
};

// The glyph font for the name and size, about to build the given characters (the
// text's drawn characters; usesSpace when it has a blank or tab too, for which the
// layout loads the space's glyph): Init from the indexed file, or else FindAndInit
// with the name's bytes unconverted, the regular aspect and any-match fallback;
// composite-curve mode on. Null when the kernel could not set up a FreeType font (a
// font size of about 1e-5 or less does that); such a font must never be called into,
// it would dereference nothing.
//
// The first set-up of a name that is not installed says which family stands in for it
// (FontCoverage.h): once per name and cache, so once per run.
//
// When an entry of the font folders would stop the reading (FontFolders.h), the font is
// the file the system's font index lists for the name, set up without the kernel's font
// manager and without its fallback fonts, or null when the index has none; the first
// set-up of a name names the entry, and says that no font stands in where it is null.
GlyphFont GlyphFontFor(const std::string& fontName, double fontSize, const std::vector<std::uint32_t>& characters,
                       bool usesSpace, GlyphFontCache& cache);

// The glyph font of one face of a font file (a font that draws characters the job's
// font lacks, CharacterFonts.h), kept by the same bounds; null when the kernel cannot
// set it up.
Handle(StdPrs_BRepFont) GlyphFontOfFile(const FontFileFace& file, double fontSize,
                                        const std::vector<std::uint32_t>& characters, GlyphFontCache& cache);

}  // namespace vorntext
