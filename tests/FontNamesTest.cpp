// Font names, end to end: a family by any of its names, in either encoding of the
// job, and the name as messages show it.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

// A family by any name the system's font index knows it by builds the macro of the
// name the kernel knows it by, in either encoding of the job.
TEST(FontNames, EveryNameOfAFamilyBuildsItsMacro) {
  struct Name {
    const char* name;
    std::string font;
    bool utf8;
  };
  const std::string text = "AB\xE4\xB8\xAD";  // AB中
  const std::string text936 = "AB\xD6\xD0";
  const struct {
    std::string reference;  // the kernel's name of the family
    std::vector<Name> names;
  } families[] = {
      {test::kCjkFont,
       {{"other case", "wenquanyi MICRO hei", true},
        {"Simplified Chinese", "\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91", true},
        {"Traditional Chinese", "\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\x9B\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91", true},
        {"Simplified Chinese in code page 936", "\xCE\xC4\xC8\xAA\xE6\xE4\xCE\xA2\xC3\xD7\xBA\xDA", false}}},
      // a family whose every face has a style that is no aspect; Windows itself knows
      // it only with its style ("cmr10 LyX", as its font menus show it)
      {"cmr10 LyX", {{"family name", "cmr10", true}, {"family name", "CMR10", false}}},
  };
  for (const auto& family : families) {
    if (!test::kPosix && family.reference == "cmr10 LyX") continue;
    for (const bool utf8 : {true, false}) {
      const test::JobRun reference = test::RunJob(test::TallTextJob(utf8, family.reference, utf8 ? text : text936));
      ASSERT_EQ(reference.run.status, 0);
      for (const Name& name : family.names) {
        if (name.utf8 != utf8) continue;
        SCOPED_TRACE(std::string(name.name) + ": " + name.font);
        const test::JobRun run = test::RunJob(test::TallTextJob(utf8, name.font, utf8 ? text : text936));
        EXPECT_EQ(run.run.status, 0);
        EXPECT_EQ(run.run.output, reference.run.output);
        EXPECT_TRUE(run.macro == reference.macro);
      }
    }
  }
}

// Messages name the font as the job's encoding reads it.
TEST(FontNames, AreShownDecoded) {
  const test::JobRun run = test::RunJob(test::TallTextJob(false, "\xCB\xCE\xCC\xE5", "AB"));  // 宋体
  EXPECT_EQ(run.run.status, 0);
  EXPECT_NE(run.run.output.find("font \"\xE5\xAE\x8B\xE4\xBD\x93\" is not installed"), std::string::npos)
      << run.run.output;
}

}  // namespace
}  // namespace vorntext
