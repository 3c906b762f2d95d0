// The binary end to end: the work folder from PDMSUSER, the exit statuses, the one
// error line of a refused job, and a macro file that a refused or empty job never touches.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

using test::ReadBytes;
using test::RunVorntext;
using test::ScratchFolder;
using test::WriteBytes;

// Put in VornText.mac before a run, so that a rewrite or a truncation shows as changed bytes.
const std::string kOldMacro = "old macro\r\n";

// No value and an empty one must end alike: status 1, before a macro is written anywhere.
TEST(Entry, MissingWorkFolderIsStatusOneAndTouchesNothing) {
  for (const std::optional<std::string>& folder : {std::optional<std::string>(), std::optional<std::string>("")}) {
    const test::RunResult run = RunVorntext(folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("[error] Please set PDMSUSER first!"), std::string::npos) << run.output;
    EXPECT_FALSE(run.wroteIntoCurrentFolder);
    // An empty folder name joined to the file name with a separator would give this path in the
    // root.
    EXPECT_FALSE(test::FileExists("/VornText.mac"));
  }
}

TEST(Entry, SingleTextRunWritesTheMacroAndPrintsNothing) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), "x\nDejaVu Sans\n10\n0.5\n1\nAB8\n");
  const test::RunResult run = RunVorntext(work.path);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  const std::string macro = ReadBytes(work.File("VornText.mac"));
  // rfind from position 0 can match only at the start, so this pins the macro's first lines, the
  // empty one included, and leaves the rest open.
  EXPECT_EQ(macro.rfind("\r\n$S-  -- Synonym translation OFF\r\nINPUT BEGIN\r\n$p Build text: AB8\r\n", 0), 0u);
}

// With these modes a run succeeds silently, so the untouched file is the only sign that nothing
// was built.
TEST(Entry, OtherModesLeaveAnExistingMacroAlone) {
  for (const char* mode : {"3", "0", "-1"}) {
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), std::string("x\nDejaVu Sans\n10\n0.5\n") + mode + "\n");
    WriteBytes(work.File("VornText.mac"), kOldMacro);
    const test::RunResult run = RunVorntext(work.path);
    EXPECT_EQ(run.status, 0) << mode;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(ReadBytes(work.File("VornText.mac")), kOldMacro);
  }
}

// The "x" makes std::stod throw at the first character; "2,5" alone would give 2, the parse
// stopping at the comma.
TEST(Entry, RefusedJobIsStatusTwoWithOneErrorLineAndNoMacroChange) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), "x\nDejaVu Sans\n10\nx2,5\n1\nA\n");
  WriteBytes(work.File("VornText.mac"), kOldMacro);
  const test::RunResult run = RunVorntext(work.path);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("[error] job file " + work.File("VornText.dat") +
                            ", line 4 (thickness): expected a number, found \"x2,5\" "
                            "(invalid stod argument)\n"),
            std::string::npos)
      << run.output;
  // The text found above ends in a newline, so a count of one means that nothing follows the error
  // line and no other line precedes it.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
  EXPECT_EQ(ReadBytes(work.File("VornText.mac")), kOldMacro);
}

// Mode 2 followed by 0 still writes a macro, so its presence shows which folder was used.
TEST(Entry, FolderEndingInASeparatorIsUsedAsItStands) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), "x\nDejaVu Sans\n10\n0.5\n2\n0\n");
  const test::RunResult run = RunVorntext(work.path + test::Separator());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(test::FileExists(work.File("VornText.mac")));
}

}  // namespace
}  // namespace vorntext

namespace vorntext {
namespace {

// The README's example command runs both programs on examples/: every example job must
// build and preview cleanly.
TEST(Entry, BundledExamplesBuildAndPreviewCleanly) {
  for (const char* example : {"single", "batch", "chinese"}) {
    SCOPED_TRACE(example);
    ScratchFolder work;
    // Each example is copied into a scratch folder, which takes the macro and the SVG in place of
    // the examples' own folder.
    WriteBytes(work.File("VornText.dat"),
               ReadBytes(std::string(VORNTEXT_TEST_DATA) + "/../examples/" + example + "/VornText.dat"));
    const test::RunResult run = RunVorntext(work.path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    // The preview has to come after the run, in the same folder, where the macro now lies.
    EXPECT_EQ(test::RunPreview(work.path).status, 0);
    EXPECT_TRUE(test::FileExists(work.File("VornText.svg")));
  }
}

}  // namespace
}  // namespace vorntext
