// Placed texts built from real glyphs, written, and read back by the preview's reader:
// the reader finds every text, placement, face, hole, further loop and arrow of the model
// with the values written, and no fault (fuzz/PlacedTextRoundTrip.h; the text-path
// fuzzer does the same with fuzzed texts).
#include <gtest/gtest.h>

#include "fuzz/PlacedTextRoundTrip.h"
#include "outline/PlacedTextBuild.h"

namespace vorntext {
namespace {

struct Case {
  const char* name;
  const char* text;  // UTF-8
  const char* font;
  double height;
  WorldVector anchor;
  WorldVector direction;  // made a unit vector by the kernel's placement
};

const Case kCases[] = {
    {"holes and a tilted direction", "A8B%", "DejaVu Sans", 10, {1000, -2000, 3000}, {0.3, -0.7, 0.2}},
    {"Chinese at a small height", "\xE6\x9C\xB1\xE9\x95\x95\xE5\x9F\xBA \xE9\x96\x80\xE9\x96\xA5",  // 朱镕基 門閥
     "WenQuanYi Micro Hei", 3, {0, 0, 0}, {0, 0, 1}},
    {"an empty text", "", "DejaVu Sans", 5, {1, 2, 3}, {-1, 0, 0}},
    {"no face at a vanishing height", "H", "DejaVu Sans", 1e-9, {0, 0, 0}, {1, 0, 0}},
};

TEST(PlacedTextRoundTrip, TheReaderFindsWhatTheModelHolds) {
  TextCaches caches;
  std::vector<PlacedText> texts;
  for (const Case& c : kCases) {
    texts.push_back(BuildPlacedText({DecodeJobText(c.text, TextEncoding::kUtf8), TextEncoding::kUtf8, c.height, 0.5,
                                     ItemPlace{c.anchor, c.direction}, c.font, static_cast<int>(texts.size()) + 1},
                                    {}, caches));
  }
  ASSERT_TRUE(texts[0].built && !texts[0].faces.empty());
  ASSERT_FALSE(texts[3].built);
  EXPECT_EQ(test::RoundTripDifference(texts), "");
}

}  // namespace
}  // namespace vorntext
