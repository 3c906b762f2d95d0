// What the run keeps from text to text (glyph fonts, sampled edges, buffered output)
// must not change a byte: varied jobs are written with every reuse on and with every
// reuse off, and the two macros must be equal.
#include <gp.hxx>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "bench/BatchJobs.h"
#include "job/Utf8InputFlag.h"
#include "macro/MacroWriters.h"

namespace vorntext {
namespace {

TextItem Item(const std::string& text, double height, gp_XYZ direction = gp_XYZ(1, 0, 0)) {
  TextItem item;
  item.text = text;
  item.anchor = gp_Pnt(10, 20, 30);
  item.direction = direction;
  item.height = height;
  return item;
}

void ExpectSameBytes(const std::vector<TextItem>& items, const std::string& font, bool utf8,
                     std::size_t maxCachedPoints = kMaxCachedPoints) {
  SCOPED_TRACE(font + (utf8 ? " (UTF-8)" : " (GB2312)"));
  Utf8InputFlag = utf8;
  const std::string reused = test::MacroBytes([&](const std::string& path) {
    MacroCaches caches;
    caches.samples.maxPoints = maxCachedPoints;
    WriteTextBatchMacro(items, font, 0.5, path, caches);
    EXPECT_LE(caches.samples.cachedPoints, maxCachedPoints + 1000);
  });
  const std::string fresh = test::MacroBytes([&](const std::string& path) {
    MacroCaches caches = StraightforwardCaches();
    WriteTextBatchMacro(items, font, 0.5, path, caches);
  });
  Utf8InputFlag = false;
  ASSERT_GT(reused.size(), 1000u);
  EXPECT_TRUE(reused == fresh) << "the macros differ from byte " << std::mismatch(reused.begin(), reused.end(), fresh.begin()).first - reused.begin();
}

TEST(CacheIdentity, ReuseChangesNoByte) {
  // Repeated glyphs and whole texts, heights that repeat and differ in sign, blank,
  // empty and unbuildable texts between built ones.
  const std::vector<TextItem> mixed = {
      Item("AAA 888", 10), Item("AAA 888", 10), Item("A8", -10), Item("", 10), Item(" ", 10),
      Item("A8", 0), Item("i:%=", 10, gp_XYZ(0, 0, 1)), Item("A8", 10.000000000000002), Item("A8", 10)};
  std::vector<TextItem> labels = bench::PipeLabels(150);
  labels.insert(labels.end(), mixed.begin(), mixed.end());
  ExpectSameBytes(labels, "DejaVu Sans", false);
  ExpectSameBytes(mixed, "No Such Font Here", false);
  ExpectSameBytes(labels, "DejaVu Sans", false, 300);  // a cache that starts afresh again and again

  std::vector<TextItem> chinese = bench::ChineseTexts(4, 12);
  chinese.push_back(Item("\xD6\xD0\xCE\xC4\xD6\xD0", 10));  // a repeated character
  chinese.push_back(Item("\xD6\xD0\xCE\xC4\xD6\xD0", -7));
  ExpectSameBytes(chinese, "WenQuanYi Micro Hei", false);
  ExpectSameBytes({Item("\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD AB8", 12), Item("\xE4\xB8\xAD", 12)},
                  "WenQuanYi Micro Hei", true);
}

}  // namespace
}  // namespace vorntext
