// A CJK collection's faces in the order Windows' lists name them (Japanese first): the
// face made for Simplified Chinese goes first among that file's faces, and nothing else
// moves. Noto Sans CJK's collection holds JP, KR, SC, TC and HK in this order.
#include <algorithm>
#include <string>
#include <vector>

#include <TCollection_HAsciiString.hxx>
#include <TColStd_SequenceOfHAsciiString.hxx>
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

// The manager's Chinese candidates, as the kernel lists them and as this run's set-up
// left them: the SC face of Noto's collection stands just before its JP face, once.
TEST(SimplifiedChineseFaces, TheManagersChineseCandidatesNameTheScFaceBeforeTheJpFace) {
  const Handle(Font_FontMgr) fonts = Font_FontMgr::GetInstance();
  PutSimplifiedChineseBeforeJapanese(*fonts);
  TColStd_SequenceOfHAsciiString candidates;
  fonts->GetFontAliases(candidates, "cjk");
  std::vector<std::string> names;
  for (const Handle(TCollection_HAsciiString)& candidate : candidates) names.push_back(candidate->ToCString());
  const auto jp = std::find(names.begin(), names.end(), "noto sans cjk jp");
  ASSERT_NE(jp, names.end());
  ASSERT_NE(jp, names.begin());
  EXPECT_EQ(*(jp - 1), "noto sans cjk sc");
  EXPECT_EQ(std::count(names.begin(), names.end(), "noto sans cjk sc"), 1);
  EXPECT_EQ(names.front(), "simsun");  // the kernel's own order else
}

}  // namespace
}  // namespace vorntext
