// The fault table, end to end against the binary: every way a job, a file in the work
// folder, the standard streams or the process's limits can go wrong, a row each. Every
// row checks the exit status, the one error line (and for a refused job that it stands
// alone), and what became of the macro: the previous macro, what stood there before,
// a macro that shows a refused job's error in PDMS, or the complete macro of a plain
// run; never a temporary file left. Rows that need a
// POSIX shell, a FIFO or a link are skipped where there is none. Further tests below
// cover what a table row cannot.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

using test::ReadBytes;
using test::RunVorntext;
using test::ScratchFolder;
using test::WriteBytes;

const std::string kHead = "x\nDejaVu Sans\n10\n0.5\n";
const std::string kItem = "A\n0 0 0\n1 0 0\n0\n10\n";

enum class After {
  kOld,  // the previous macro, unchanged
  kErrorMacro,  // a macro that builds nothing and shows the row's error in PDMS
  kAsBefore,  // what the row's preparation left in the macro's place, unchanged
  kComplete,  // the macro of a plain run of sameAsJob
  kStillAFifo,  // the FIFO that stood in the macro's place
};

struct Row {
  std::string name;
  std::string job;  // the job file's bytes
  std::function<bool(const ScratchFolder&)> prepare;  // after the job and the old macro; false: not here
  std::string script;  // how the binary is run (bash, POSIX only; {vorntext} is the binary); empty: plainly
  int status;
  // A part of the one line at level error, where {dat} and {mac} stand for the job's
  // and the macro's paths; empty: no such line.
  std::string error;
  After after;
  std::string sameAsJob = "";  // kComplete: this job's plain run gives the expected macro
  std::function<std::string(std::string)> edit = nullptr;  // applied to that macro first
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::string WithPaths(std::string text, const ScratchFolder& work) {
  const std::pair<std::string, std::string> names[] = {{"{dat}", "VornText.dat"}, {"{mac}", "VornText.mac"}};
  for (const auto& [name, file] : names) {
    for (std::size_t at = 0; (at = text.find(name, at)) != std::string::npos;) {
      text.replace(at, name.size(), work.File(file));
    }
  }
  return text;
}

// A refused job's macro, read back as the preview reads it: no text, no fault, and the
// console's error among its "$p Error: " lines.
void ExpectErrorMacro(const std::string& macro, const std::string& error) {
  const preview::MacroReading reading = preview::ReadMacro(macro);
  EXPECT_TRUE(reading.faults.empty()) << reading.faults.front().what;
  EXPECT_TRUE(reading.model.texts.empty());
  ASSERT_EQ(reading.model.errors.size(), 2u) << macro;
  EXPECT_NE(reading.model.errors[0].find(error), std::string::npos) << reading.model.errors[0];
  EXPECT_EQ(reading.model.errors[1], "nothing was built; correct VornText.dat and run vorntext again");
}

class Faults : public testing::TestWithParam<Row> {};

TEST_P(Faults, EndWithOneMessageAndAnOldOrCompleteMacro) {
  const Row& row = GetParam();
  if (!row.script.empty() && !test::kPosix) GTEST_SKIP() << row.name << " needs a POSIX shell";
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), row.job);
  WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
  if (row.prepare && !row.prepare(work)) GTEST_SKIP() << row.name << " cannot be set up on this machine";
  const std::string before = row.after == After::kAsBefore ? ReadBytes(work.File("VornText.mac")) : "";
  const test::RunResult run = row.script.empty() ? RunVorntext(work.path) : test::RunScript(work.path, row.script);
  test::MakeWritableAgain(work.File("VornText.mac"));
  EXPECT_EQ(run.status, row.status) << run.output;
  const std::vector<std::string> lines = test::OutputLines(run.output);
  const auto errors = std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("[error] ") != std::string::npos; });
  if (row.error.empty()) {
    EXPECT_EQ(errors, 0) << run.output;
  } else {
    EXPECT_EQ(errors, 1) << run.output;
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("[error] ") != std::string::npos; });
    ASSERT_NE(line, lines.end()) << run.output;
    EXPECT_NE(line->find(WithPaths(row.error, work)), std::string::npos) << run.output;
  }
  if (row.status == 2) {
    EXPECT_EQ(lines.size(), 1u) << "a refused job prints its error line alone: " << run.output;
  }
  switch (row.after) {
    case After::kOld: EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro); break;
    case After::kErrorMacro: ExpectErrorMacro(ReadBytes(work.File("VornText.mac")), WithPaths(row.error, work)); break;
    case After::kAsBefore: EXPECT_EQ(ReadBytes(work.File("VornText.mac")), before); break;
    case After::kComplete: {
      const std::string clean = test::PlainRunMacro(row.sameAsJob);
      EXPECT_TRUE(ReadBytes(work.File("VornText.mac")) == (row.edit ? row.edit(clean) : clean));
      break;
    }
    case After::kStillAFifo: EXPECT_TRUE(test::IsFifo(work.File("VornText.mac"))); break;
  }
  EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
}

// Puts something else in the place of one of the work folder's files.
std::function<bool(const ScratchFolder&)> Replace(const char* file, std::function<bool(const std::string&)> make) {
  return [file, make](const ScratchFolder& work) {
    std::remove(work.File(file).c_str());
    return make(work.File(file));
  };
}

bool ReadOnlyMacro(const ScratchFolder& work) { return test::MakeUnwritable(work.File("VornText.mac")); }

// Read-only by its permission bits alone: refused also when root runs us, who could
// write it.
bool MacroWithoutWriteBits(const ScratchFolder& work) {
  namespace fs = std::filesystem;
  fs::permissions(work.File("VornText.mac"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  return true;
}

const std::string kHuge(1 << 20, '7');
const std::string kBatch = test::LabelsJob(40);
// Form feed, vertical tab, bell and backspace are built as a blank is.
const std::string kControls = kHead + "2\n5\nA\n0 0 0\n1 0 0\n0\n10\n\f\n0 0 0\n1 0 0\n0\n10\n\v\n0 0 0\n1 0 0\n0\n10\n" +
                              "\a\n0 0 0\n1 0 0\n0\n10\n\b\n0 0 0\n1 0 0\n0\n10\n";
const std::string kBlanks = kHead + "2\n5\nA\n0 0 0\n1 0 0\n0\n10\n \n0 0 0\n1 0 0\n0\n10\n \n0 0 0\n1 0 0\n0\n10\n" +
                            " \n0 0 0\n1 0 0\n0\n10\n \n0 0 0\n1 0 0\n0\n10\n";
// A bare CR in the single text: the echo shows a space; the glyphs are those of the
// text without it.
const std::string kBareCr = kHead + "1\nAB\rnew equi\n";
const std::string kWithoutCr = kHead + "1\nABnew equi\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, Faults,
    testing::Values(
        // The job's own lines.
        Row{"TruncatedSingle", kHead + "1\n", nullptr, "", 2,
            "job file {dat}, line 6 (text): expected the text, found the end of the file", After::kErrorMacro},
        Row{"TruncatedBatch", kHead + "2\n1\nA\n0 0 0\n", nullptr, "", 2,
            "job file {dat}, line 9 (second point of item 1)", After::kErrorMacro},
        Row{"BadHeight", test::SingleTextJob({"DejaVu Sans", "ten"}, "A"), nullptr, "", 2,
            "job file {dat}, line 3 (text height): expected a number, found \"ten\"", After::kErrorMacro},
        Row{"BadThickness", test::SingleTextJob({"DejaVu Sans", "10", ",5"}, "A"), nullptr, "", 2,
            "job file {dat}, line 4 (thickness)", After::kErrorMacro},
        Row{"ThicknessWithALetter", test::SingleTextJob({"DejaVu Sans", "10", "x2,5"}, "A"), nullptr, "", 2,
            "job file {dat}, line 4 (thickness): expected a number, found \"x2,5\" (invalid stod argument)",
            After::kErrorMacro},
        Row{"BadMode", kHead + "single\nA\n", nullptr, "", 2,
            "job file {dat}, line 5 (mode): expected a whole number", After::kErrorMacro},
        Row{"BadCount", kHead + "2\nmany\n", nullptr, "", 2, "job file {dat}, line 6 (item count)", After::kErrorMacro},
        Row{"BadSpare", kHead + "2\n1\nA\n0 0 0\n1 0 0\n-\n10\n", nullptr, "", 2,
            "job file {dat}, line 10 (spare value of item 1)", After::kErrorMacro},
        Row{"BadItemHeight", kHead + "2\n1\nA\n0 0 0\n1 0 0\n0\n1e999\n", nullptr, "", 2,
            "job file {dat}, line 11 (text height of item 1): expected a number, found \"1e999\" (stod argument "
            "out of range)",
            After::kErrorMacro},
        Row{"NaNHeight", test::SingleTextJob({"DejaVu Sans", "nan"}, "A"), nullptr, "", 2,
            "job file {dat}, line 3 (text height): expected a number from -10000000 to 10000000, found \"nan\" (not "
            "finite)",
            After::kErrorMacro},
        Row{"ThicknessWhoseDoubleIsInfinite", test::SingleTextJob({"DejaVu Sans", "10", "9e307"}, "A"), nullptr, "", 2,
            "job file {dat}, line 4 (thickness): expected a number from -10000000 to 10000000, found \"9e307\"",
            After::kErrorMacro},
        Row{"ThicknessAtTheLargestDouble", test::SingleTextJob({"DejaVu Sans", "10", "1e308"}, "A"), nullptr, "", 2,
            "job file {dat}, line 4 (thickness)", After::kErrorMacro},
        Row{"HeightOfAKilometreTimesAMillion", test::SingleTextJob({"DejaVu Sans", "1e12"}, "AB8"), nullptr, "", 2,
            "job file {dat}, line 3 (text height): expected a number from -10000000 to 10000000, found \"1e12\" (too "
            "large for a plant model)",
            After::kErrorMacro},
        Row{"CoincidingPoints", kHead + "2\n1\nA\n5 5 5\n5 5 5\n0\n10\n", nullptr, "", 2,
            "job file {dat}, line 9 (second point of item 1): expected a point apart from the anchor, found \"5 5 5\" "
            "(gp_Vec::Normalized() - vector has zero norm)",
            After::kErrorMacro},
        Row{"HugeCountInAShortFile", kHead + "2\n2147483647\n" + kItem + kItem, nullptr, "", 2,
            "job file {dat}, line 17 (text of item 3)", After::kErrorMacro},
        Row{"HugeNumberLine", test::SingleTextJob({"DejaVu Sans", "10", kHuge}, "A"), nullptr, "", 2,
            "job file {dat}, line 4 (thickness): expected a number, found "
            "\"777777777777777777777777777777777777777777777777777777777777"
            "... (1048576 bytes in all)\" (stod argument out of range)",
            After::kErrorMacro},
        // A megabyte text line once took minutes and gigabytes; texts are bounded.
        Row{"MegabyteTextLine", kHead + "1\n" + std::string(1 << 20, ' ') + "\n", nullptr, "", 2,
            "job file {dat}, line 6 (text): expected a text of at most 4096 bytes, found \"" + std::string(60, ' ') +
                "... (1048576 bytes in all)\" (too long)",
            After::kErrorMacro},
        // Odd files in the job's place.
        Row{"JobFileIsAFifo", kBatch, Replace("VornText.dat", test::MakeFifo), "timeout 20 {vorntext}", 2,
            "{dat}: cannot be read (a FIFO, not a regular file)", After::kErrorMacro},
        Row{"JobFileLinksToAnEndlessDevice", kBatch,
            Replace("VornText.dat", [](const std::string& p) { return test::MakeLink("/dev/zero", p); }),
            "timeout 20 {vorntext}", 2, "{dat}: cannot be read (a character device, not a regular file)",
            After::kErrorMacro},
        Row{"JobFileTooLarge", kBatch,
            [](const ScratchFolder& w) {
              std::filesystem::resize_file(w.File("VornText.dat"), (64 << 20) + 1);
              return true;
            },
            "timeout 20 {vorntext}", 2, "{dat}: cannot be read (larger than 67108864 bytes)", After::kErrorMacro},
        // A macro file that cannot be written: the run says so and fails, and what stood
        // there stays (a folder in its place stays a folder).
        Row{"MacroIsAFolder", kBatch, Replace("VornText.mac", test::MakeFolder), "", 3,
            "macro file {mac}: cannot be opened for writing (Is a directory", After::kAsBefore},
        Row{"MacroIsReadOnly", kBatch, ReadOnlyMacro, "", 3, "macro file {mac}: cannot be opened for writing (",
            After::kAsBefore},
        Row{"MacroWithoutWriteBits", kBatch, MacroWithoutWriteBits, "", 3,
            "macro file {mac}: cannot be opened for writing (Permission denied)", After::kAsBefore},
        Row{"MacroIsAFifo", kBatch, Replace("VornText.mac", test::MakeFifo), "timeout 20 {vorntext}", 3,
            "{mac}: cannot be opened for writing (a FIFO, not a regular file)", After::kStillAFifo},
        // The file may not grow beyond 8 KiB: its writes fail as on a full disk (the
        // limit's signal, which would kill the run without a word, is ignored).
        Row{"MacroFileTooLarge", kBatch, nullptr, "ulimit -f 8; {vorntext}", 3,
            "macro file {mac}: cannot be written (File too large", After::kOld},
        // Standard streams that go away.
        Row{"OutputPipedIntoHead", kBatch, nullptr, "{vorntext} | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}", 0,
            "", After::kComplete, kBatch},
        Row{"StandardOutputClosed", kBatch, nullptr, "{vorntext} >&-", 0, "", After::kComplete, kBatch},
        Row{"AllStandardStreamsClosed", kBatch, nullptr, "{vorntext} <&- >&- 2>&-", 0, "", After::kComplete, kBatch},
        // Texts of control characters.
        Row{"ControlCharacterTexts", kControls, nullptr, "", 0, "", After::kComplete, kBlanks},
        Row{"BareCarriageReturnInTheEcho", kBareCr, nullptr, "", 0, "", After::kComplete, kWithoutCr,
            [](std::string macro) {
              const std::string echo = "$p Build text: ABnew equi";
              return macro.replace(macro.find(echo), echo.size(), "$p Build text: AB new equi");
            }}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// A macro that another program holds open cannot be renamed over: it is refused before
// the macro is written, in the words the documentation gives (not the system's own
// language), and stays as it was.
TEST(Faults, AMacroHeldOpenByAnotherProgramIsRefusedUntouched) {
  const struct {
    const char* name;
    test::Holding holding;
  } ways[] = {{"sharing reading and writing", test::Holding::kReadWrite}, {"sharing nothing", test::Holding::kNothing},
              {"sharing reading", test::Holding::kReadOnly}, {"sharing deleting too", test::Holding::kEverything},
              {"locked", test::Holding::kLocked}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), kBatch);
    WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
    test::RunResult run;
    {
      // Let go before the macro is read back: held sharing nothing, it cannot be read.
      const test::HeldOpen held(work.File("VornText.mac"), way.holding);
      if (!held.Held()) GTEST_SKIP() << "only Windows keeps a file that is open from being renamed over";
      run = RunVorntext(work.path);
    }
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("(in use by another program)"), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
    EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
  }
}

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
  // Where no macro can be written, the console says that PDMS will not show the error.
  EXPECT_NE(missing.output.find("[warning] macro file "), std::string::npos) << missing.output;
  EXPECT_NE(missing.output.find("the job's error is not shown in PDMS"), std::string::npos) << missing.output;
  EXPECT_FALSE(test::FileExists(work.File("no-such-folder")));

  const test::RunResult noJob = RunVorntext(work.path);
  EXPECT_EQ(noJob.status, 2);
  ExpectErrorMacro(ReadBytes(work.File("VornText.mac")), "VornText.dat: cannot be read (No such file or directory)");
  std::remove(work.File("VornText.mac").c_str());

  ASSERT_TRUE(test::MakeFolder(work.File("VornText.dat")));
  WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
  const test::RunResult directory = RunVorntext(work.path);
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.output.find("cannot be read (Is a directory)"), std::string::npos) << directory.output;
  ExpectErrorMacro(ReadBytes(work.File("VornText.mac")), "VornText.dat: cannot be read (Is a directory)");
}

// A PDMSUSER value that names no folder: the message says what is wrong with it, and
// no other folder is tried.
TEST(Faults, WorkFolderValueThatNamesNoFolderIsExplained) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), kHead + "1\nA\n");
  const struct {
    std::string value;
    const char* said;
    bool everywhere;  // Windows drops a path's trailing blanks itself
  } cases[] = {
      {work.path + " ", "PDMSUSER ends in a blank", false},
      {"\"" + work.path + "\"", "PDMSUSER is in double quotes: set it without them", true},
      {work.File("VornText.dat"), "PDMSUSER names a file, not a folder", true},
  };
  for (const auto& c : cases) {
    if (!c.everywhere && !test::kPosix) continue;
    SCOPED_TRACE(c.value);
    const test::RunResult run = RunVorntext(c.value);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(std::string("; ") + c.said + ")"), std::string::npos) << run.output;
  }
  EXPECT_EQ(test::FolderEntries(work.path), std::vector<std::string>{"VornText.dat"});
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
  // "A" and "B" on either side of the NUL build; the blank builds nothing.
  EXPECT_GE(std::count(lines.begin(), lines.end(), "!aOuterLoop = extr"), 1);
  EXPECT_GE(std::count(lines.begin(), lines.end(), "$p Build text failed!"), 1);
}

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

  WriteBytes(work.File("VornText.dat"), test::SingleTextJob({"DejaVu Sans", "-10"}, "A"));
  ASSERT_EQ(RunVorntext(work.path).status, 0);
  const std::vector<std::string> single = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  EXPECT_EQ(single, (std::vector<std::string>{"", "$S-  -- Synonym translation OFF", "INPUT BEGIN", "$p Build text: A",
                                              "$p Warning: text: \"DejaVu Sans\" gave no glyph face for it (a height "
                                              "too small for the font, or a damaged font file)",
                                              "$p Build text failed!", "$S+  -- Synonym translation ON",
                                              "INPUT FINISH", "$S+  -- Synonym translation ON"}));
}

}  // namespace
}  // namespace vorntext
