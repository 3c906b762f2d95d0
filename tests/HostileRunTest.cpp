// The binary under what a hostile or careless user does to it: odd files in place of
// the job and the macro, pipes that close, closed standard streams, absurd numbers,
// control characters, stop signals and two runs at once. Whatever happens, the run
// ends (nothing waits for ever), says what went wrong in one line, and VornText.mac is
// either the previous macro or a complete new one, never a stray temporary file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace vorntext {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

const std::string kOldMacro = "$p the previous macro\r\n";
const std::string kHead = "x\nDejaVu Sans\n10\n0.5\n";

std::string Labels(int count) {
  std::string job = kHead + "2\n" + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) {
    job += "P-" + std::to_string(1000 + i) + "-A8B\n" + std::to_string(i) + " 0 0\n" + std::to_string(i) +
           " -10 0\n0\n" + std::to_string(20 + i % 7) + "\n";
  }
  return job;
}

// The macro that a plain run writes for the job.
std::string CleanMacro(const std::string& job) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), job);
  const test::RunResult run = test::RunVorntext(work.path);
  EXPECT_EQ(run.status, 0) << run.output;
  return ReadBytes(work.File("VornText.mac"));
}

enum class After {
  kOld,  // the previous macro, unchanged
  kComplete,  // the macro of a plain run of sameAsJob
  kStillAFifo,  // the FIFO that stood in the macro's place
};

struct Probe {
  std::string name;
  std::string job;
  std::function<void(const ScratchFolder&)> prepare;  // after the job and the old macro are written
  std::string script;
  int status;
  std::string message;  // part of the one [error] line; empty: no line at level error
  After after;
  std::string sameAsJob;  // kComplete: this job's plain run gives the expected macro
  std::function<std::string(std::string)> edit;  // applied to that macro first, if given
};

void PrintTo(const Probe& probe, std::ostream* out) { *out << probe.name; }

class Probes : public testing::TestWithParam<Probe> {};

TEST_P(Probes, EndWithOneMessageAndAnOldOrCompleteMacro) {
  const Probe& p = GetParam();
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), p.job);
  WriteBytes(work.File("VornText.mac"), kOldMacro);
  if (p.prepare) p.prepare(work);
  const test::RunResult run = test::RunScript(work.path, p.script);
  EXPECT_EQ(run.status, p.status) << run.output;
  const std::vector<std::string> lines = test::OutputLines(run.output);
  const auto errors = std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("[error] ") != std::string::npos; });
  if (p.message.empty()) {
    EXPECT_EQ(errors, 0) << run.output;
  } else {
    EXPECT_EQ(errors, 1) << run.output;
    EXPECT_NE(run.output.find(p.message), std::string::npos) << run.output;
  }
  switch (p.after) {
    case After::kOld: EXPECT_EQ(ReadBytes(work.File("VornText.mac")), kOldMacro); break;
    case After::kComplete: {
      const std::string clean = CleanMacro(p.sameAsJob);
      EXPECT_TRUE(ReadBytes(work.File("VornText.mac")) == (p.edit ? p.edit(clean) : clean));
      break;
    }
    case After::kStillAFifo: EXPECT_TRUE(test::IsFifo(work.File("VornText.mac"))); break;
  }
  EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
}

void Replace(const std::string& path, const std::function<bool(const std::string&)>& make) {
  std::remove(path.c_str());
  ASSERT_TRUE(make(path)) << path;
}

const std::string kBatch = Labels(40);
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
    Table, Probes,
    testing::Values(
        Probe{"JobFileIsAFifo", kBatch,
              [](const ScratchFolder& w) { Replace(w.File("VornText.dat"), test::MakeFifo); },
              "timeout 20 {vorntext}", 2, "VornText.dat: cannot be read (a FIFO, not a regular file)", After::kOld, "", nullptr},
        Probe{"MacroFileIsAFifo", kBatch,
              [](const ScratchFolder& w) { Replace(w.File("VornText.mac"), test::MakeFifo); },
              "timeout 20 {vorntext}", 3, "VornText.mac: cannot be opened for writing (a FIFO, not a regular file)",
              After::kStillAFifo, "", nullptr},
        Probe{"JobFileLinksToAnEndlessDevice", kBatch,
              [](const ScratchFolder& w) {
                Replace(w.File("VornText.dat"), [](const std::string& p) { return test::MakeLink("/dev/zero", p); });
              },
              "timeout 20 {vorntext}", 2, "VornText.dat: cannot be read (a character device, not a regular file)",
              After::kOld, "", nullptr},
        Probe{"JobFileTooLarge", kBatch,
              [](const ScratchFolder& w) { std::filesystem::resize_file(w.File("VornText.dat"), (64 << 20) + 1); },
              "timeout 20 {vorntext}", 2, "cannot be read (larger than 67108864 bytes)", After::kOld, "", nullptr},
        Probe{"OutputPipedIntoHead", kBatch, nullptr, "{vorntext} | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}", 0,
              "", After::kComplete, kBatch, nullptr},
        Probe{"StandardOutputClosed", kBatch, nullptr, "{vorntext} >&-", 0, "", After::kComplete, kBatch, nullptr},
        Probe{"AllStandardStreamsClosed", kBatch, nullptr, "{vorntext} <&- >&- 2>&-", 0, "", After::kComplete, kBatch, nullptr},
        Probe{"ThicknessWhoseDoubleIsInfinite", "x\nDejaVu Sans\n10\n9e307\n1\nA\n", nullptr, "{vorntext}", 2,
              "line 4 (thickness): expected a number from -10000000 to 10000000, found \"9e307\"", After::kOld, "", nullptr},
        Probe{"ThicknessAtTheLargestDouble", "x\nDejaVu Sans\n10\n1e308\n1\nA\n", nullptr, "{vorntext}", 2,
              "line 4 (thickness)", After::kOld, "", nullptr},
        Probe{"HeightOfAKilometreTimesAMillion", "x\nDejaVu Sans\n1e12\n0.5\n1\nAB8\n", nullptr, "{vorntext}", 2,
              "line 3 (text height): expected a number from -10000000 to 10000000, found \"1e12\" (too large for a "
              "plant model)",
              After::kOld, "", nullptr},
        Probe{"ControlCharacterTexts", kControls, nullptr, "{vorntext}", 0, "", After::kComplete, kBlanks, nullptr},
        Probe{"BareCarriageReturnInTheEcho", kBareCr, nullptr, "{vorntext}", 0, "", After::kComplete, kWithoutCr,
              [](std::string macro) {
                const std::string echo = "$p Build text: ABnew equi";
                return macro.replace(macro.find(echo), echo.size(), "$p Build text: AB new equi");
              }}),
    [](const testing::TestParamInfo<Probe>& info) { return info.param.name; });

TEST(HostileRun, StopSignalsLeaveThePreviousMacroAndNoTemporaryFile) {
  const std::string job = Labels(20000);  // many seconds of work
  const std::pair<const char*, int> stops[] = {{"INT", 2},  {"TERM", 15}, {"HUP", 1},  {"QUIT", 3},
                                               {"USR1", 10}, {"ALRM", 14}, {"XCPU", 24}};
  for (const auto& [stop, number] : stops) {
    SCOPED_TRACE(stop);
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), job);
    WriteBytes(work.File("VornText.mac"), kOldMacro);
    // Started as a job of its own, as from a terminal, so that SIGINT is not ignored.
    const test::RunResult run = test::RunScript(
        work.path, std::string("set -m; {vorntext} > /dev/null & pid=$!; sleep 1; kill -") + stop +
                       " $pid; wait $pid; echo \"status $?\"");
    EXPECT_NE(run.output.find("status " + std::to_string(128 + number)), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(work.File("VornText.mac")), kOldMacro);
    EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
  }
}

// SIGKILL cannot be caught: the killed run leaves its temporary file, and the next run
// removes it, but not the temporary file that another process still holds.
TEST(HostileRun, TheNextRunRemovesTemporaryFilesThatNoProcessHolds) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), Labels(20000));
  WriteBytes(work.File("VornText.mac"), kOldMacro);
  const test::RunResult run = test::RunScript(
      work.path,
      "cd \"$PDMSUSER\"; {vorntext} > /dev/null & pid=$!; sleep 1; kill -KILL $pid; wait $pid; "
      "echo \"left $(ls | grep -c '^VornText.mac.tmp-')\"; "
      "touch VornText.mac.tmp-held00; flock VornText.mac.tmp-held00 sleep 4 & sleep 0.5; "
      "printf 'x\\nDejaVu Sans\\n10\\n0.5\\n1\\nAB\\n' > VornText.dat; {vorntext}; echo \"status $?\"; wait");
  EXPECT_NE(run.output.find("left 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("status 0"), std::string::npos) << run.output;
  EXPECT_EQ(test::FolderEntries(work.path),
            (std::vector<std::string>{"VornText.dat", "VornText.mac", "VornText.mac.tmp-held00"}));
}

// A copy of DejaVu Sans whose glyph data is zeroed, its header and tables' directory
// intact, renamed "Broken Sans" (in place, in the name table's ASCII and UTF-16 forms)
// so that the kernel, which also scans the system's font folders, takes this one.
std::string BrokenSans(const std::string& font) {
  std::string bytes = ReadBytes(font);
  auto rename = [&bytes](const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = bytes.find(from, at)) != std::string::npos; at += to.size()) {
      bytes.replace(at, from.size(), to);
    }
  };
  auto utf16 = [](const std::string& ascii) {
    std::string wide;
    for (const char c : ascii) wide += std::string(1, '\0') + c;
    return wide;
  };
  rename("DejaVu Sans", "Broken Sans");
  rename(utf16("DejaVu Sans"), utf16("Broken Sans"));
  auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int k = 0; k < size; ++k) value = value << 8 | static_cast<unsigned char>(bytes.at(at + k));
    return value;
  };
  const std::uint32_t tables = number(4, 2);
  for (std::uint32_t t = 0; t < tables; ++t) {
    const std::size_t record = 12 + 16 * t;
    if (bytes.compare(record, 4, "glyf") == 0) {
      const std::uint32_t offset = number(record + 8, 4), length = number(record + 12, 4);
      std::fill(bytes.begin() + offset, bytes.begin() + offset + length, '\0');
    }
  }
  return bytes;
}

// The only installed font has lost its outlines: the text builds nothing, and the run
// says so rather than leaving only "Build text failed!" in the macro.
TEST(HostileRun, AFontWithDamagedGlyphDataIsWarnedAbout) {
  const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!test::FileExists(font)) GTEST_SKIP() << font << " is not installed";
  ScratchFolder fonts;
  test::MakeFolder(fonts.File("fonts"));
  WriteBytes(fonts.File("fonts") + "/BrokenSans.ttf", BrokenSans(font));
  WriteBytes(fonts.File("fonts.conf"), "<?xml version=\"1.0\"?><fontconfig><dir>" + fonts.File("fonts") +
                                            "</dir><cachedir>" + fonts.File("cache") + "</cachedir></fontconfig>");
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), "x\nBroken Sans\n10\n0.5\n1\nAB\n");
  const test::RunResult run = test::RunScript(work.path, "FONTCONFIG_FILE=" + fonts.File("fonts.conf") + " {vorntext}");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[warning] text \"AB\": \"Broken Sans\" gave no glyph face for it"), std::string::npos)
      << run.output;
  const std::vector<std::string> lines = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$p Build text failed!"), lines.end());
}

TEST(HostileRun, TwoRunsAtOnceLeaveOneCompleteMacro) {
  const std::string job = Labels(1500);
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), job);
  WriteBytes(work.File("VornText.mac"), kOldMacro);
  const test::RunResult run = test::RunScript(
      work.path, "{vorntext} > /dev/null & first=$!; {vorntext} > /dev/null; second=$?; wait $first; "
                 "echo \"statuses $? $second\"");
  EXPECT_NE(run.output.find("statuses 0 0"), std::string::npos) << run.output;
  EXPECT_TRUE(ReadBytes(work.File("VornText.mac")) == CleanMacro(job));
  EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
}

}  // namespace
}  // namespace vorntext
