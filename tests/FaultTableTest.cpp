// The fault table, end to end against the binary. Every row checks the exit status,
// the one error line, that the process did not crash, and what became of the macro
// file: byte-identical for every job fault and for a macro file that cannot be opened.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

using test::ReadBytes;
using test::RunVorntext;
using test::ScratchFolder;
using test::WriteBytes;

const std::string kOldMacro = "$p an older macro\r\n";
const std::string kHead = "x\nDejaVu Sans\n10\n0.5\n";
const std::string kItem = "A\n0 0 0\n1 0 0\n0\n10\n";

struct Row {
  std::string name;
  std::string job;  // the job file's bytes
  int status;
  std::string message;  // a part of the one error line
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class JobFaults : public testing::TestWithParam<Row> {};

TEST_P(JobFaults, AreReportedOnceAndLeaveTheMacroAlone) {
  const Row& row = GetParam();
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), row.job);
  WriteBytes(work.File("VornText.mac"), kOldMacro);
  const test::RunResult run = RunVorntext(work.path);
  ASSERT_NE(run.status, -1) << "crashed: " << run.output;
  EXPECT_EQ(run.status, row.status) << run.output;
  EXPECT_NE(run.output.find("[error] job file " + work.File("VornText.dat") + ", "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_EQ(ReadBytes(work.File("VornText.mac")), kOldMacro);
}

const std::string kHuge(1 << 20, '7');

INSTANTIATE_TEST_SUITE_P(
    Rows, JobFaults,
    testing::Values(
        Row{"TruncatedSingle", kHead + "1\n", 2, "line 6 (text): expected the text, found the end of the file"},
        Row{"TruncatedBatch", kHead + "2\n1\nA\n0 0 0\n", 2, "line 9 (second point of item 1)"},
        Row{"BadHeight", "x\nDejaVu Sans\nten\n0.5\n1\nA\n", 2, "line 3 (text height): expected a number, found \"ten\""},
        Row{"BadThickness", "x\nDejaVu Sans\n10\n,5\n1\nA\n", 2, "line 4 (thickness)"},
        Row{"BadMode", kHead + "single\nA\n", 2, "line 5 (mode): expected a whole number"},
        Row{"BadCount", kHead + "2\nmany\n", 2, "line 6 (item count)"},
        Row{"BadSpare", kHead + "2\n1\nA\n0 0 0\n1 0 0\n-\n10\n", 2, "line 10 (spare value of item 1)"},
        Row{"BadItemHeight", kHead + "2\n1\nA\n0 0 0\n1 0 0\n0\n1e999\n", 2,
            "line 11 (text height of item 1): expected a number, found \"1e999\" (stod argument out of range)"},
        Row{"NaNHeight", "x\nDejaVu Sans\nnan\n0.5\n1\nA\n", 2,
            "line 3 (text height): expected a number from -10000000 to 10000000, found \"nan\" (not finite)"},
        Row{"CoincidingPoints", kHead + "2\n1\nA\n5 5 5\n5 5 5\n0\n10\n", 2,
            "line 9 (second point of item 1): expected a point apart from the anchor, found \"5 5 5\" "
            "(gp_Vec::Normalized() - vector has zero norm)"},
        Row{"HugeCountInAShortFile", kHead + "2\n2147483647\n" + kItem + kItem, 2, "line 17 (text of item 3)"},
        Row{"HugeNumberLine", "x\nDejaVu Sans\n10\n" + kHuge + "\n1\nA\n", 2,
            "line 4 (thickness): expected a number, found \"777777777777777777777777777777777777777777777777777777777777"
            "... (1048576 bytes in all)\" (stod argument out of range)"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(Faults, WorkFolderMissingOrNotAFolder) {
  const test::RunResult unset = RunVorntext(std::nullopt);
  EXPECT_EQ(unset.status, 1);
  EXPECT_NE(unset.output.find("[error] Please set PDMSUSER first!"), std::string::npos);

  ScratchFolder work;
  const test::RunResult missing = RunVorntext(work.File("no-such-folder"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("no-such-folder" + test::Separator() + "VornText.dat: cannot be read (No such file or directory)"),
            std::string::npos)
      << missing.output;
  EXPECT_FALSE(test::FileExists(work.File("no-such-folder")));

  const test::RunResult noJob = RunVorntext(work.path);
  EXPECT_EQ(noJob.status, 2);
  EXPECT_FALSE(test::FileExists(work.File("VornText.mac")));

  ASSERT_TRUE(test::MakeFolder(work.File("VornText.dat")));
  WriteBytes(work.File("VornText.mac"), kOldMacro);
  const test::RunResult directory = RunVorntext(work.path);
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.output.find("cannot be read (Is a directory)"), std::string::npos) << directory.output;
  EXPECT_EQ(ReadBytes(work.File("VornText.mac")), kOldMacro);
}

TEST(Faults, TextsWithNulBytesAndInvalidBytesStillBuild) {
  ScratchFolder work;
  const std::string texts[] = {std::string("A\0B", 3), "\xFF\xFE\x80", "\xB0", "A\xE5\x95", "\xE5", " "};
  std::string job = kHead + "2\n" + std::to_string(std::size(texts)) + "\n";
  for (const std::string& text : texts) job += text + "\n0 0 0\n1 0 0\n0\n10\n";
  WriteBytes(work.File("VornText.dat"), job);
  const test::RunResult batch = RunVorntext(work.path);
  ASSERT_EQ(batch.status, 0) << batch.output;
  const std::vector<std::string> output = test::OutputLines(batch.output);
  EXPECT_EQ(std::count_if(output.begin(), output.end(),
                          [](const std::string& line) { return line.find("[info] VornText-Pipe: ") != std::string::npos; }),
            6);
  // Each text with a bad byte says so; the pair E5 95 is a character of code page 936.
  for (const char* named : {"item 2 \"\xEF\xBF\xBD", "item 3 \"\xEF\xBF\xBD\"", "item 5 \"\xEF\xBF\xBD\""}) {
    EXPECT_NE(batch.output.find(std::string("[warning] ") + named), std::string::npos) << named;
  }
  const std::vector<std::string> lines = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "INPUT FINISH");
  // "A" before the NUL builds; the blank builds nothing.
  EXPECT_GE(std::count(lines.begin(), lines.end(), "!aOuterLoop = extr"), 1);
  EXPECT_GE(std::count(lines.begin(), lines.end(), "$p Build text failed!"), 1);
}

// A megabyte text line once took minutes and gigabytes; texts are bounded, and one
// beyond the bound is refused at once, the old macro kept.
TEST(Faults, MegabyteTextLineIsRefused) {
  ScratchFolder work;
  const std::string text(1 << 20, ' ');
  WriteBytes(work.File("VornText.dat"), kHead + "1\n" + text + "\n");
  WriteBytes(work.File("VornText.mac"), "$p the previous macro\r\n");
  const test::RunResult run = RunVorntext(work.path);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("line 6 (text): expected a text of at most 4096 bytes, found \"" + std::string(60, ' ') +
                            "... (1048576 bytes in all)\" (too long)"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadBytes(work.File("VornText.mac")), "$p the previous macro\r\n");
}

// A macro file that cannot be written: the run says so and fails, and the previous
// macro keeps its content (a folder in its place stays a folder).
struct MacroFault {
  std::string name;
  std::function<bool(const std::string& macroPath)> prepare;  // false: cannot be set up here
  std::string script;  // how the binary is run (bash); empty: plainly
  std::string reason;
};

void PrintTo(const MacroFault& fault, std::ostream* out) { *out << fault.name; }

class MacroFaults : public testing::TestWithParam<MacroFault> {};

TEST_P(MacroFaults, AreReportedWithPathAndReason) {
  const MacroFault& fault = GetParam();
  ScratchFolder work;
  std::string job = kHead + "2\n20\n";
  for (int i = 0; i < 20; ++i) job += "AB8\n0 0 0\n1 0 0\n0\n10\n";
  WriteBytes(work.File("VornText.dat"), job);
  const std::string macro = work.File("VornText.mac");
  if (!fault.script.empty() && !test::kPosix) GTEST_SKIP() << fault.name << " needs a POSIX shell";
  if (!fault.prepare(macro)) GTEST_SKIP() << fault.name << " cannot be set up on this machine";
  const std::string before = ReadBytes(macro);
  const test::RunResult run = fault.script.empty() ? RunVorntext(work.path) : test::RunScript(work.path, fault.script);
  test::MakeWritableAgain(macro);
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("[error] macro file " + macro + ": "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(fault.reason), std::string::npos) << run.output;
  EXPECT_EQ(ReadBytes(macro), before);
  EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
}

bool ReadOnly(const std::string& path) {
  WriteBytes(path, kOldMacro);
  return test::MakeUnwritable(path);
}

// Read-only by its permission bits alone: refused also when root runs us, who could
// write it.
bool WithoutWriteBits(const std::string& path) {
  WriteBytes(path, kOldMacro);
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  return true;
}

bool OldMacro(const std::string& path) {
  WriteBytes(path, kOldMacro);
  return true;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MacroFaults,
    testing::Values(
        MacroFault{"Directory", [](const std::string& p) { return test::MakeFolder(p); }, "",
                   "cannot be opened for writing (Is a directory"},
        MacroFault{"ReadOnly", ReadOnly, "", "cannot be opened for writing ("},
        MacroFault{"WithoutWriteBits", WithoutWriteBits, "", "cannot be opened for writing (Permission denied)"},
        // The file may not grow beyond 8 KiB: its writes fail as on a full disk (the
        // limit's signal, which would kill the run without a word, is ignored).
        MacroFault{"FileTooLarge", OldMacro, "ulimit -f 8; {vorntext}", "cannot be written (File too large"}),
    [](const testing::TestParamInfo<MacroFault>& info) { return info.param.name; });

TEST(Faults, HeightsWithoutAUsableFontGiveFailureLinesAndTheBatchGoesOn) {
  ScratchFolder work;
  std::string job = kHead + "2\n5\n";
  for (const char* height : {"0", "-10", "1e-6"}) job += std::string("A\n0 0 0\n1 0 0\n0\n") + height + "\n";
  job += "\n0 0 0\n1 0 0\n0\n-10\n";  // an empty text keeps its block and arrow
  job += "B\n0 0 0\n1 0 0\n0\n10\n";
  WriteBytes(work.File("VornText.dat"), job);
  const test::RunResult run = RunVorntext(work.path);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string macro = ReadBytes(work.File("VornText.mac"));
  const std::vector<std::string> lines = test::MacroLines(macro);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$p Build text failed!"), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "new subs position $!aPos orientation $!aOri"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "!aOuterLoop = extr"), 1);  // the B, one face
  EXPECT_EQ(lines.back(), "$S+  -- Synonym translation ON");

  WriteBytes(work.File("VornText.dat"), "x\nDejaVu Sans\n-10\n0.5\n1\nA\n");
  ASSERT_EQ(RunVorntext(work.path).status, 0);
  const std::vector<std::string> single = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  EXPECT_EQ(single, (std::vector<std::string>{"", "$S-  -- Synonym translation OFF", "INPUT BEGIN", "$p Build text: A",
                                              "$p Build text failed!", "$S+  -- Synonym translation ON",
                                              "INPUT FINISH", "$S+  -- Synonym translation ON"}));
}

}  // namespace
}  // namespace vorntext
