// The program's start, end to end (startup/ and app/main.cpp): the work folder from
// PDMSUSER, the arguments, the exit statuses of plain runs, and a macro file that an
// empty job never touches (the faults are FaultTableTest.cpp's).
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

using test::ReadBytes;
using test::RunVorntext;
using test::ScratchFolder;
using test::WriteBytes;

TEST(Startup, MissingWorkFolderIsStatusOneAndTouchesNothing) {
  for (const std::optional<std::string>& folder : {std::optional<std::string>(), std::optional<std::string>("")}) {
    const test::RunResult run = RunVorntext(folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("[error] Please set PDMSUSER first!"), std::string::npos) << run.output;
    EXPECT_FALSE(run.wroteIntoCurrentFolder);
    EXPECT_FALSE(test::FileExists("/VornText.mac"));
  }
}

TEST(Startup, SingleTextRunWritesTheMacroAndPrintsNothing) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), test::SingleTextJob({}, "AB8"));
  const test::RunResult run = RunVorntext(work.path);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  const std::string macro = ReadBytes(work.File("VornText.mac"));
  EXPECT_EQ(macro.rfind("\r\n$S-  -- Synonym translation OFF\r\nINPUT BEGIN\r\n$p Build text: AB8\r\n", 0), 0u);
}

// --help and --version answer and end before the job is read: inside PDMS, where
// PDMSUSER is set, they touch no file. Any other argument is warned about and ignored.
TEST(Startup, HelpAndVersionTouchNoFile) {
  for (const char* asked : {"--version", "--help", "-h", "/?"}) {
    SCOPED_TRACE(asked);
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), test::SingleTextJob({}, "AB8"));
    WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
    const test::RunResult run = test::RunVorntextWithArguments(work.path, {asked});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("[info] vorntext 0.9.0"), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
    EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
  }
  const test::RunResult preview = test::RunPreview(std::nullopt, {"--version"});
  EXPECT_EQ(preview.status, 0);
  EXPECT_NE(preview.output.find("[info] vorntext-preview 0.9.0"), std::string::npos) << preview.output;

  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), test::SingleTextJob({}, "AB8"));
  const test::RunResult other = test::RunVorntextWithArguments(work.path, {"--force"});
  EXPECT_EQ(other.status, 0);
  EXPECT_NE(other.output.find("[warning] argument \"--force\" is ignored"), std::string::npos) << other.output;
  EXPECT_TRUE(test::FileExists(work.File("VornText.mac")));
}

// Work folders as designers' PCs have them: Chinese and accented names, nested, and
// deeper than the classic 260 characters of a Windows path. Both programs find their
// files there and put theirs in place, and a temporary macro that a run killed
// outright left there is removed.
TEST(Startup, WorkFoldersOfAnyNameAndDepth) {
  const std::string longName(60, 'd');
  const std::string sep = test::Separator();
  const std::pair<const char*, std::string> folders[] = {
      {"Chinese", "\xE5\xBC\xA0\xE5\xB7\xA5"},  // 张工
      {"nested Chinese", "\xE9\xA1\xB9\xE7\x9B\xAE" + sep + "\xE5\xBC\xA0\xE5\xB7\xA5"},  // 项目, 张工
      {"accented", "caf\xC3\xA9 M\xC3\xBCller"},  // café Müller
      {"over 260 characters", longName + sep + longName + sep + longName + sep + longName + sep + longName},
  };
  for (const auto& [name, relative] : folders) {
    SCOPED_TRACE(name);
    ScratchFolder scratch;
    const std::string folder = scratch.File(relative);
    ASSERT_TRUE(test::MakeFolder(folder));
    WriteBytes(folder + sep + "VornText.dat", test::SingleTextJob({}, "AB8"));
    const std::string stale = folder + sep + "VornText.mac.tmp-abc123";
    WriteBytes(stale, "stale");
    ASSERT_EQ(ReadBytes(stale), "stale");
    const test::RunResult run = RunVorntext(folder);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadBytes(stale), "");  // read through the long-path form, so never vacuously
    EXPECT_EQ(ReadBytes(folder + sep + "VornText.mac").rfind("\r\n$S-  -- Synonym translation OFF", 0), 0u);
    const test::RunResult preview = test::RunPreview(folder);
    EXPECT_EQ(preview.status, 0) << preview.output;
    EXPECT_NE(ReadBytes(folder + sep + "VornText.svg").find("<svg"), std::string::npos);
    // The standard library's folder listing of MinGW-w64 cannot read a folder that deep.
    if (relative.size() < 200 || test::kPosix) {
      EXPECT_EQ(test::FolderEntries(folder), (std::vector<std::string>{"VornText.dat", "VornText.mac", "VornText.svg"}));
    }
  }
}

TEST(Startup, OtherModesLeaveAnExistingMacroAlone) {
  for (const char* mode : {"3", "0", "-1"}) {
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), std::string("x\nDejaVu Sans\n10\n0.5\n") + mode + "\n");
    WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
    const test::RunResult run = RunVorntext(work.path);
    EXPECT_EQ(run.status, 0) << mode;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
  }
}

TEST(Startup, FolderEndingInASeparatorIsUsedAsItStands) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), test::TextBatchJob({}, {}));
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
TEST(Startup, BundledExamplesBuildAndPreviewCleanly) {
  for (const char* example : {"single", "batch", "chinese"}) {
    SCOPED_TRACE(example);
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"),
               ReadBytes(std::string(test::kTestData) + "/../examples/" + example + "/VornText.dat"));
    const test::RunResult run = RunVorntext(work.path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(test::RunPreview(work.path).status, 0);
    EXPECT_TRUE(test::FileExists(work.File("VornText.svg")));
  }
}

}  // namespace
}  // namespace vorntext
