// The installed fonts, end to end: a character that no installed font has and a font
// name that is not installed are warnings in our own format, no kernel line reaches
// the console, and fonts installed for one user are found.
#include <algorithm>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

void ExpectOnlyOurLines(const std::string& output) {
  EXPECT_EQ(output.find('\x1B'), std::string::npos) << output;
  for (const std::string& line : test::OutputLines(output)) EXPECT_TRUE(test::IsLogLine(line)) << line;
}

TEST(Fonts, CharacterInNoInstalledFontIsOneWarningPerTextAndStatusZero) {
  // U+2FA20 twice and U+2FA21 in the second item, nothing missing in the first: code
  // points no character is assigned to, which no font has, whatever is installed.
  const std::string unassigned = "\xF0\xAF\xA8\xA0\xF0\xAF\xA8\xA0\xF0\xAF\xA8\xA1";
  test::ScratchFolder work;
  test::WriteBytes(work.File("VornText.dat"), test::TextBatchJob({"DejaVu Sans", "0", "0.5", true}, {{"AB"}, {"A" + unassigned}}));
  const test::RunResult run = test::RunVorntext(work.path);
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectOnlyOurLines(run.output);
  EXPECT_NE(run.output.find("[warning] item 2 \"A" + unassigned +
                            "\": no installed font has U+2FA20, U+2FA21 (neither \"DejaVu Sans\" nor a fallback font)"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 3) << run.output;

  test::WriteBytes(work.File("VornText.dat"), test::TallTextJob(true, "DejaVu Sans", "\xF0\xAF\xA8\xA0"));
  const test::RunResult single = test::RunVorntext(work.path);
  EXPECT_EQ(single.status, 0);
  EXPECT_NE(single.output.find("[warning] text \"\xF0\xAF\xA8\xA0\": no installed font has U+2FA20"), std::string::npos)
      << single.output;
}

TEST(Fonts, FontNotInstalledIsOneWarningPerRunInOurFormat) {
  // Three heights: three glyph fonts, one warning.
  std::vector<test::JobItem> items;
  for (const char* height : {"10", "20", "30"}) items.push_back({"\xD6\xD0", "0 0 0", "1 0 0", height});
  const std::string job = test::TextBatchJob({"SimSun", "0"}, items);
  test::ScratchFolder work;
  test::WriteBytes(work.File("VornText.dat"), job);
  const test::RunResult run = test::RunVorntext(work.path);
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectOnlyOurLines(run.output);
  // Which installed family stands in depends on the system's fonts: on Linux the
  // kernel's first sans-serif family installed (GNU FreeFont's FreeSans before DejaVu
  // Sans).
  const std::string warning = "[warning] font \"SimSun\" is not installed; \"";
  const std::size_t first = run.output.find(warning);
  ASSERT_NE(first, std::string::npos) << run.output;
  if (test::kPosix) {
    const std::size_t end = run.output.find('\n', first);
    const std::string used = run.output.substr(first + warning.size(), end - first - warning.size());
    EXPECT_TRUE(used == "FreeSans\" is used" || used == "DejaVu Sans\" is used") << used;
  }
  EXPECT_EQ(run.output.find(warning, first + 1), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Font_FontMgr"), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 4) << run.output;
}

// Families that a user installed for themselves. Windows lists them under HKCU (the
// Windows tests register DejaVu Serif there by its full path, DejaVu Sans Mono by its
// name in the user's fonts folder, and FreeSerif by a path beyond ASCII, and nowhere
// else); on Linux fontconfig lists them like any other.
TEST(Fonts, FamiliesInstalledForTheUserAloneAreFound) {
  const test::BuiltFaces sans = test::RunJobFaces(test::TallTextJob(false, "DejaVu Sans", "AB8"));
  for (const char* family : {"DejaVu Serif", "DejaVu Sans Mono", "FreeSerif"}) {
    SCOPED_TRACE(family);
    const test::BuiltFaces built = test::RunJobFaces(test::TallTextJob(false, family, "AB8"));
    EXPECT_EQ(built.run.status, 0);
    EXPECT_EQ(built.run.output.find("is not installed"), std::string::npos) << built.run.output;
    ASSERT_EQ(built.faces.size(), sans.faces.size());
    // Other letters than DejaVu Sans's, the font that stands in for a missing family:
    // the outline of the A is another.
    EXPECT_NE(built.faces[0].loops.front().points, sans.faces[0].loops.front().points);
  }
}

}  // namespace
}  // namespace vorntext
