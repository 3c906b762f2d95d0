// A CJK collection's faces in the order Windows' lists name them (Japanese first): the
// face made for Simplified Chinese goes first among that file's faces, and nothing else
// moves. Noto Sans CJK's collection holds JP, KR, SC, TC and HK in this order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "fonts/SimplifiedChineseFaces.h"

namespace vorntext {
namespace {

std::string FontFile(const std::string& belowFonts) {
  return (test::kPosix ? "/usr/share/fonts/" : "Z:/usr/share/fonts/") + belowFonts;
}

TEST(SimplifiedChineseFaces, ACollectionsChineseFaceComesFirstInItsOwnPlaces) {
  const std::string noto = FontFile("opentype/noto/NotoSansCJK-Regular.ttc");
  const std::string wqy = FontFile("truetype/wqy/wqy-microhei.ttc");
  const std::string gone = FontFile("no-such-font.ttf");
  struct Case {
    std::vector<FontFileFace> faces;
    std::vector<FontFileFace> expected;
  };
  const Case cases[] = {
      {{{noto, 0}, {noto, 1}, {noto, 2}, {noto, 3}, {noto, 4}}, {{noto, 2}, {noto, 0}, {noto, 1}, {noto, 3}, {noto, 4}}},
      // Another file between keeps its place; a file's only face is left as it is.
      {{{noto, 0}, {wqy, 0}, {noto, 2}, {gone, 0}}, {{noto, 2}, {wqy, 0}, {noto, 0}, {gone, 0}}},
      // Faces that cannot be opened are made for no language.
      {{{gone, 0}, {gone, 1}}, {{gone, 0}, {gone, 1}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    FontLookups lookups;
    EXPECT_EQ(SimplifiedChineseFacesFirst(c.faces, lookups), c.expected);
  }
}

}  // namespace
}  // namespace vorntext
