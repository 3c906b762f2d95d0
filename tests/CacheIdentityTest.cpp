// What the run keeps from text to text (glyph fonts, sampled edges, buffered output)
// must not change a byte: varied jobs are written with every reuse on and with every
// reuse off, and the two macros must be equal.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "bench/BatchJobs.h"
#include "app/JobRun.h"

namespace vorntext {
namespace {

using test::Item;

struct Limits {
  std::size_t points = kMaxCachedPoints;
  std::size_t fonts = kMaxCachedGlyphFonts;
  std::size_t glyphs = kMaxCachedGlyphs;
  bool expectDrops = false;  // the limits must make the cache give fonts up
};

// boundPercent: a plant's own chord bound, for both runs.
void ExpectSameBytes(const std::vector<TextItem>& items, const std::string& font, bool utf8, Limits limits = {},
                     std::optional<double> boundPercent = std::nullopt) {
  SCOPED_TRACE(font + (utf8 ? " (UTF-8)" : " (code page 936)"));
  const TextEncoding encoding = utf8 ? TextEncoding::kUtf8 : TextEncoding::kCodePage936;
  RunSettings settings;
  settings.bound.percent = boundPercent;
  const std::string reused = test::MacroBytes([&](const std::string& path) {
    TextCaches caches;
    caches.samples = EdgeSampleCache(true, limits.points);
    caches.fonts = GlyphFontCache(true, {limits.fonts, limits.glyphs});
    MacroStream stream;
    OpenMacroStream(stream, path);
    WriteTextBatchMacro(test::BatchRecord(items, encoding, font), settings, stream, caches);
    EXPECT_LE(caches.samples.CachedPoints(), limits.points + 1000);
    EXPECT_LE(caches.fonts.FontCount(), std::max<std::size_t>(limits.fonts, 1));  // the last text's own
    if (limits.expectDrops) {
      EXPECT_GT(caches.fonts.Dropped(), 0u);
    }
  });
  const std::string fresh = test::MacroBytes([&](const std::string& path) {
    TextCaches caches = StraightforwardCaches();
    MacroStream stream(MacroStream::HandOver::kEachLine);
    OpenMacroStream(stream, path);
    WriteTextBatchMacro(test::BatchRecord(items, encoding, font), settings, stream, caches);
  });
  ASSERT_GT(reused.size(), 1000u);
  EXPECT_TRUE(reused == fresh) << "the macros differ from byte " << std::mismatch(reused.begin(), reused.end(), fresh.begin()).first - reused.begin();
}

TEST(CacheIdentity, ReuseChangesNoByte) {
  // Repeated glyphs and whole texts, heights that repeat and differ in sign, blank,
  // empty and unbuildable texts between built ones.
  const std::vector<TextItem> mixed = {
      Item("AAA 888", 10), Item("AAA 888", 10), Item("A8", -10), Item("", 10), Item(" ", 10),
      Item("A8", 0), Item("i:%=", 10, WorldVector{0, 0, 1}), Item("A8", 10.000000000000002), Item("A8", 10)};
  std::vector<TextItem> labels = bench::PipeLabels(150);
  labels.insert(labels.end(), mixed.begin(), mixed.end());
  ExpectSameBytes(labels, "DejaVu Sans", false);
  ExpectSameBytes(mixed, "No Such Font Here", false);
  ExpectSameBytes(labels, "DejaVu Sans", false, {300});  // a cache that starts afresh again and again
  // Room for two of the labels' four heights: fonts are given up and set up anew all
  // the time, and their old glyph shapes must never lend points to new ones.
  ExpectSameBytes(labels, "DejaVu Sans", false, {kMaxCachedPoints, 2, kMaxCachedGlyphs, true});

  std::vector<TextItem> chinese = bench::ChineseTexts(4, 12);
  chinese.push_back(Item("\xD6\xD0\xCE\xC4\xD6\xD0", 10));  // a repeated character
  chinese.push_back(Item("\xD6\xD0\xCE\xC4\xD6\xD0", -7));
  ExpectSameBytes(chinese, "WenQuanYi Micro Hei", false);
  ExpectSameBytes({Item("\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD AB8", 12), Item("\xE4\xB8\xAD", 12)},
                  "WenQuanYi Micro Hei", true);
}

// Reuse that never pays: every label at its own height; texts that never repeat a
// character, with room for fewer glyphs than they hold, so that the one font is set up
// anew again and again.
TEST(CacheIdentity, BoundedCachesChangeNoByte) {
  std::vector<TextItem> ownHeights = bench::OwnHeightLabels(40);
  ownHeights.push_back(ownHeights.front());  // a height seen long ago
  ExpectSameBytes(ownHeights, "WenQuanYi Micro Hei", false, {kMaxCachedPoints, kMaxCachedGlyphFonts, kMaxCachedGlyphs, true});
  // Room for no font at all: each text's font makes way for the next text's.
  ExpectSameBytes(ownHeights, "WenQuanYi Micro Hei", false, {kMaxCachedPoints, 0, kMaxCachedGlyphs, true});
  std::vector<TextItem> distinct = bench::DistinctCharacterTexts(6, 40);
  distinct.push_back(distinct.front());
  ExpectSameBytes(distinct, "WenQuanYi Micro Hei", false, {kMaxCachedPoints, kMaxCachedGlyphFonts, 100, true});
}

// Under a plant's own chord bound the glyphs made are kept by font, character, place
// and bound: labels repeat them from text to text, heights that differ by a bit do not.
TEST(CacheIdentity, GlyphsKeptUnderAPlantsBoundChangeNoByte) {
  std::vector<TextItem> labels = bench::PipeLabels(60);
  labels.push_back(Item("A8", 10.000000000000002));
  labels.push_back(Item("A8", 10));
  ExpectSameBytes(labels, "DejaVu Sans", false, {}, 0.2);
  std::vector<TextItem> chinese = bench::ChineseTexts(3, 12);
  chinese.push_back(Item("\xD6\xD0\xCE\xC4\xD6\xD0", 10));  // a repeated character
  ExpectSameBytes(chinese, "WenQuanYi Micro Hei", false, {}, 1.0);
}

}  // namespace
}  // namespace vorntext
