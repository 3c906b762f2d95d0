// The binary under what a hostile or careless user does to it beyond the fault table
// (FaultTableTest.cpp): stop signals, a run killed outright, damaged fonts, a broken
// font configuration, other users' macros and two runs at once. Whatever happens, VornText.mac is either the previous macro or a
// complete new one, never a stray temporary file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "preview/MacroReader.h"

namespace vorntext {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;


// Shell lines that wait until a run has made its temporary file in the folder (a
// shell word, quoted as needed): only then is a stop or a move of the folder a test.
std::string UntilTemporaryFileIn(const std::string& folder) {
  return "until ls " + folder + " | grep -q '^VornText.mac.tmp-'; do sleep 0.01; done; ";
}

TEST(HostileRun, StopSignalsLeaveThePreviousMacroAndNoTemporaryFile) {
  const std::string job = test::LabelsJob(20000);  // many seconds of work
  const std::pair<const char*, int> stops[] = {{"INT", 2},  {"TERM", 15}, {"HUP", 1},  {"QUIT", 3},
                                               {"USR1", 10}, {"ALRM", 14}, {"XCPU", 24}};
  for (const auto& [stop, number] : stops) {
    SCOPED_TRACE(stop);
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), job);
    WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
    // Started as a job of its own, as from a terminal, so that SIGINT is not ignored.
    const test::RunResult run = test::RunScript(
        work.path, std::string("set -m; {vorntext} > /dev/null & pid=$!; sleep 1; kill -") + stop +
                       " $pid; wait $pid; echo \"status $?\"");
    EXPECT_NE(run.output.find("status " + std::to_string(128 + number)), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
    EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
  }
}

// Two stop signals at once (GNU timeout's to the process and to its group, a double
// Ctrl+C): the second waits until the first one's clean-up is done.
TEST(HostileRun, TwoStopSignalsAtOnceLeaveNoTemporaryFile) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), test::LabelsJob(20000));
  WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
  const test::RunResult run = test::RunScript(
      work.path,
      "for k in $(seq 12); do {vorntext} > /dev/null & pid=$!; " + UntilTemporaryFileIn("\"$PDMSUSER\"") +
          // The run may be gone before the later signals reach it: only the first
          // must find it.
          "kill -TERM $pid; kill -TERM $pid 2>/dev/null; kill -INT $pid 2>/dev/null; wait $pid; "
          "echo \"status $?\"; done");
  EXPECT_EQ(test::OutputLines(run.output), std::vector<std::string>(12, "status 143")) << run.output;
  EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
  EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
}

// The work folder renamed, or PDMSUSER's link to it re-pointed, while the macro is
// being written: the macro lands in the folder the job was read from, and no
// temporary file stays behind.
TEST(HostileRun, AWorkFolderMovedDuringTheRunGetsItsMacro) {
  const std::string job = test::LabelsJob(4000);
  const std::string expected = test::PlainRunMacro(job);
  const struct {
    const char* name;
    std::string move;  // run in the scratch folder, the run's work folder being "work" there
  } cases[] = {
      {"the folder renamed", "mv work moved"},
      {"the link re-pointed", "mkdir elsewhere; ln -sfn elsewhere link.new; mv -T link.new link; mv work moved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    ASSERT_TRUE(test::MakeFolder(scratch.File("work")));
    ASSERT_TRUE(test::MakeLink("work", scratch.File("link")));
    WriteBytes(scratch.File("work/VornText.dat"), job);
    const test::RunResult run = test::RunScript(
        scratch.File("link"), "cd \"$PDMSUSER/..\"; {vorntext} > /dev/null & pid=$!; " + UntilTemporaryFileIn("work") +
                                  c.move + "; wait $pid; echo \"status $?\"");
    EXPECT_NE(run.output.find("status 0"), std::string::npos) << run.output;
    EXPECT_TRUE(ReadBytes(scratch.File("moved/VornText.mac")) == expected);
    EXPECT_EQ(test::FolderEntries(scratch.File("moved")), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
  }
}

// SIGKILL cannot be caught: the killed run leaves its temporary file, and the next run
// removes it, but not the temporary file that another process still holds.
TEST(HostileRun, TheNextRunRemovesTemporaryFilesThatNoProcessHolds) {
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), test::LabelsJob(20000));
  WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
  const test::RunResult run = test::RunScript(
      work.path,
      "cd \"$PDMSUSER\"; {vorntext} > /dev/null & pid=$!; " + UntilTemporaryFileIn(".") + "kill -KILL $pid; wait $pid; "
      "echo \"left $(ls | grep -c '^VornText.mac.tmp-')\"; "
      "touch VornText.mac.tmp-held00; flock VornText.mac.tmp-held00 sleep 4 & sleep 0.5; "
      "printf 'x\\nDejaVu Sans\\n10\\n0.5\\n1\\nAB\\n' > VornText.dat; {vorntext}; echo \"status $?\"; wait");
  EXPECT_NE(run.output.find("left 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("status 0"), std::string::npos) << run.output;
  EXPECT_EQ(test::FolderEntries(work.path),
            (std::vector<std::string>{"VornText.dat", "VornText.mac", "VornText.mac.tmp-held00"}));
}

// A copy of a TrueType font, renamed in place (in the name table's ASCII and UTF-16
// forms, to a name of the same length) so that the kernel, which also scans the
// system's font folders, takes this one; with its tables and glyph locations at hand.
struct FontCopy {
  std::string path;
  std::string bytes;
  std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> tables;  // offset, length

  FontCopy(const std::string& font, const std::string& from, const std::string& to) : path(font), bytes(ReadBytes(font)) {
    const auto rename = [this](const std::string& a, const std::string& b) {
      for (std::size_t at = 0; (at = bytes.find(a, at)) != std::string::npos; at += b.size()) bytes.replace(at, a.size(), b);
    };
    const auto utf16 = [](const std::string& ascii) {
      std::string wide;
      for (const char c : ascii) wide += std::string(1, '\0') + c;
      return wide;
    };
    rename(from, to);
    rename(utf16(from), utf16(to));
    for (std::uint32_t t = 0; t < Number(4, 2); ++t) {
      const std::size_t record = 12 + 16 * t;
      tables[bytes.substr(record, 4)] = {Number(record + 8, 4), Number(record + 12, 4)};
    }
  }
  std::uint32_t Number(std::size_t at, int size) const {
    std::uint32_t value = 0;
    for (int k = 0; k < size; ++k) value = value << 8 | static_cast<unsigned char>(bytes.at(at + k));
    return value;
  }
  void SetNumber(std::size_t at, int size, std::uint32_t value) {
    for (int k = size - 1; k >= 0; --k, value >>= 8) bytes.at(at + k) = static_cast<char>(value & 0xFF);
  }
  std::uint32_t Glyph(char32_t character) const {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    const std::uint32_t glyph = FT_Get_Char_Index(face, character);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyph;
  }
  // loca: where each glyph's data starts in glyf, short (halved) or long as head says.
  bool ShortOffsets() const { return Number(tables.at("head").first + 50, 2) == 0; }
  std::uint32_t GlyphStart(std::uint32_t glyph) const {
    const std::uint32_t loca = tables.at("loca").first;
    return ShortOffsets() ? 2 * Number(loca + 2 * glyph, 2) : Number(loca + 4 * glyph, 4);
  }
};

// A copy of DejaVu Sans whose glyph data is zeroed (that of the character's glyph
// alone, when one is given), its header and tables' directory intact, renamed "Broken
// Sans".
std::string BrokenSans(const std::string& font, std::optional<char32_t> character = std::nullopt) {
  FontCopy copy(font, "DejaVu Sans", "Broken Sans");
  std::uint32_t from = 0, to = copy.tables["glyf"].second;
  if (character) {
    const std::uint32_t glyph = copy.Glyph(*character);
    from = copy.GlyphStart(glyph);
    to = copy.GlyphStart(glyph + 1);
    EXPECT_LT(from, to);
  }
  const std::uint32_t glyf = copy.tables["glyf"].first;
  std::fill(copy.bytes.begin() + glyf + from, copy.bytes.begin() + glyf + to, '\0');
  return copy.bytes;
}

// A copy of DejaVu Sans renamed "GiantGlyphs" whose glyph for the character is one
// contour of the given number of points (a star around a circle): its glyph data goes
// after the font's glyf table, which moves to the end of the file, and the glyph's
// location points there (FreeType reads a glyph whose next location lies before it to
// the table's end).
std::string GiantGlyphs(const std::string& font, char32_t character, int points) {
  FontCopy copy(font, "DejaVu Sans", "GiantGlyphs");
  const auto [glyfOffset, glyfLength] = copy.tables["glyf"];
  std::string glyf = copy.bytes.substr(glyfOffset, glyfLength);
  while (glyf.size() % 4 != 0) glyf += '\0';
  const std::uint32_t start = static_cast<std::uint32_t>(glyf.size());
  const auto put = [&glyf](int size, long value) {
    for (int k = size - 1; k >= 0; --k) glyf += static_cast<char>((value >> (8 * k)) & 0xFF);
  };
  put(2, 1);  // one contour
  for (const long v : {100, 200, 1100, 1200}) put(2, v);  // its box
  put(2, points - 1);
  put(2, 0);  // no instructions
  for (int i = 0; i < points; ++i) glyf += '\x01';  // on the curve, coordinates as 16-bit deltas
  std::vector<long> x, y;
  for (int i = 0; i < points; ++i) {
    const double angle = 6.283185307179586 * i / points, radius = i % 2 == 0 ? 500 : 480;
    x.push_back(std::lround(600 + radius * std::cos(angle)));
    y.push_back(std::lround(700 + radius * std::sin(angle)));
  }
  for (int i = 0; i < points; ++i) put(2, x[i] - (i > 0 ? x[i - 1] : 0));
  for (int i = 0; i < points; ++i) put(2, y[i] - (i > 0 ? y[i - 1] : 0));
  while (copy.bytes.size() % 4 != 0) copy.bytes += '\0';
  const std::uint32_t newOffset = static_cast<std::uint32_t>(copy.bytes.size());
  copy.bytes += glyf;
  for (std::uint32_t t = 0; t < copy.Number(4, 2); ++t) {
    const std::size_t record = 12 + 16 * t;
    if (copy.bytes.substr(record, 4) != "glyf") continue;
    copy.SetNumber(record + 8, 4, newOffset);
    copy.SetNumber(record + 12, 4, static_cast<std::uint32_t>(glyf.size()));
  }
  const std::uint32_t glyph = copy.Glyph(character);
  const std::uint32_t loca = copy.tables["loca"].first;
  if (copy.ShortOffsets()) {
    copy.SetNumber(loca + 2 * glyph, 2, start / 2);
  } else {
    copy.SetNumber(loca + 4 * glyph, 4, start);
  }
  copy.SetNumber(copy.tables["maxp"].first + 6, 2, static_cast<std::uint32_t>(points));  // maxPoints
  return copy.bytes;
}

// The only installed font has lost its outlines: the text builds nothing, and the run
// says so rather than leaving only "Build text failed!" in the macro.
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A run with only the font file installed (besides the kernel's own folders); before
// the binary on its command line, the prefix (a time-out).
test::RunResult RunWithFont(const std::string& fontBytes, const std::string& job, ScratchFolder& work,
                            const std::string& prefix = "") {
  ScratchFolder fonts;
  test::MakeFolder(fonts.File("fonts"));
  WriteBytes(fonts.File("fonts") + "/BrokenSans.ttf", fontBytes);
  WriteBytes(fonts.File("fonts.conf"), "<?xml version=\"1.0\"?><fontconfig><dir>" + fonts.File("fonts") +
                                            "</dir><cachedir>" + fonts.File("cache") + "</cachedir></fontconfig>");
  WriteBytes(work.File("VornText.dat"), job);
  return test::RunScript(work.path, "FONTCONFIG_FILE=" + fonts.File("fonts.conf") + " " + prefix + "{vorntext}");
}

TEST(HostileRun, AFontWithDamagedGlyphDataIsWarnedAbout) {
  if (!test::FileExists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  ScratchFolder work;
  const test::RunResult run = RunWithFont(BrokenSans(kDejaVuSans), test::SingleTextJob({"Broken Sans"}, "AB"), work);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[warning] text \"AB\": \"Broken Sans\" gave no glyph face for it"), std::string::npos)
      << run.output;
  const std::vector<std::string> lines = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$p Build text failed!"), lines.end());
}

// One damaged glyph among good ones: the others are built, and the run names the
// character, however many other characters the text holds; blanks by design (the
// no-break space here) are no fault.
TEST(HostileRun, EachCharacterWhoseGlyphIsDamagedIsNamed) {
  if (!test::FileExists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  ScratchFolder work;
  const test::RunResult run =
      RunWithFont(BrokenSans(kDejaVuSans, U'B'), "\xEF\xBB\xBFx\nBroken Sans\n10\n0.5\n1\nQB\xC2\xA0QB\n", work);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[warning] text \"QB\xC2\xA0QB\": \"Broken Sans\" gave no glyph face for U+0042 (its "
                            "outline could not be made a face: a damaged glyph"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("U+00A0"), std::string::npos) << run.output;
  const std::string macro = ReadBytes(work.File("VornText.mac"));
  EXPECT_NE(macro.find("$p Warning: text: \"Broken Sans\" gave no glyph face for U+0042"), std::string::npos);
  EXPECT_EQ(macro.find("$p Build text failed!"), std::string::npos);
}

// A font that the system lists for a character but that cannot be loaded any more
// (damaged, or replaced since fontconfig listed it) is passed over for the next font
// the system names; the character is no box.
TEST(HostileRun, AFallbackFontThatCannotBeLoadedGivesWayToTheNext) {
  if (!test::FileExists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  ScratchFolder fonts;
  test::MakeFolder(fonts.File("fonts"));
  const std::string broken = fonts.File("fonts") + "/BrokenSans.ttf";
  WriteBytes(broken, BrokenSans(kDejaVuSans));
  // The system's fonts, this one preferred for every character it has.
  WriteBytes(fonts.File("fonts.conf"),
             "<?xml version=\"1.0\"?><fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include><dir>" +
                 fonts.File("fonts") + "</dir><cachedir>" + fonts.File("cache") +
                 "</cachedir><match target=\"pattern\"><edit name=\"family\" mode=\"prepend\" binding=\"strong\">"
                 "<string>Broken Sans</string></edit></match></fontconfig>");
  const std::string config = "FONTCONFIG_FILE=" + fonts.File("fonts.conf");
  ASSERT_EQ(test::RunScript(fonts.path, config + " fc-cache '" + fonts.File("fonts") + "'").status, 0);
  const test::RunResult listed =
      test::RunScript(fonts.path, config + " fc-match -f '%{family[0]}' ':charset=2603:lang=zh-cn'");
  ASSERT_EQ(listed.output, "Broken Sans");  // its cached listing stands; now its file goes bad
  WriteBytes(broken, ReadBytes(broken).substr(0, 100));
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), "\xEF\xBB\xBFx\nWenQuanYi Micro Hei\n10\n0.5\n1\nA\xE2\x98\x83\n");  // A☃
  const test::RunResult run = test::RunScript(work.path, config + " {vorntext}");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("no installed font has"), std::string::npos) << run.output;
  const std::vector<std::string> lines = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  EXPECT_GE(std::count(lines.begin(), lines.end(), "!aOuterLoop = extr"), 2);  // the A and the snowman
}

// A hostile font whose "A" is one contour of 30,000 points: the kernel would take
// minutes to join it into one curve (half a minute at 20,000). The glyph is built from
// its contours instead, the run ends well within the minute the test allows it.
TEST(HostileRun, AGlyphOfAHugeContourIsBuiltFromItsContours) {
  if (!test::FileExists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  ScratchFolder work;
  const test::RunResult run =
      RunWithFont(GiantGlyphs(kDejaVuSans, U'A', 30000), test::TextBatchJob({"GiantGlyphs", "100"}, {{"AAB", "0 0 0", "1 0 0", "100"}}),
                  work, "timeout 60 ");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
  const preview::MacroReading reading = preview::ReadMacro(ReadBytes(work.File("VornText.mac")));
  ASSERT_EQ(reading.model.texts.size(), 1u);
  const std::vector<TextFace>& faces = reading.model.texts[0].text.faces;
  ASSERT_EQ(faces.size(), 3u);  // A, A, B
  EXPECT_GT(faces[0].loops.front().points.size(), 1000u);  // the star, within the bound of its outline
}

// fontconfig prints its own errors to the standard error stream, raw: they come through
// the log as warnings, once each, their bytes shown as every log line shows them.
TEST(HostileRun, FontconfigsOwnErrorsAreLogLines) {
  ScratchFolder fonts;
  const std::string config = fonts.File("broken\x1B[1m.conf");
  WriteBytes(config, "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir><broken\n");
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), test::SingleTextJob({}, "AB"));
  const test::RunResult run = test::RunScript(work.path, "FONTCONFIG_FILE='" + config + "' {vorntext}");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find('\x1B'), std::string::npos) << run.output;
  for (const std::string& line : test::OutputLines(run.output)) EXPECT_TRUE(test::IsLogLine(line)) << line;
  const std::string unclosed = "[warning] Fontconfig error: \"" + fonts.File("broken\\x1B[1m.conf") +
                               "\", line 2: unclosed token";
  const std::size_t first = run.output.find(unclosed);
  EXPECT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(unclosed, first + 1), std::string::npos) << run.output;
}

// A macro in a shared work folder keeps its owner and group where the run may give
// them; where the owner cannot be kept and could not write the new macro again, it is
// not replaced. A link in its place, made by a user, is replaced by a macro of the
// user's: root never writes into what it names. Users and groups of Debian's base system: bin (2, group bin), daemon
// (1, group daemon), nobody (65534, group nogroup); bin's group has no other member.
TEST(HostileRun, AReplacedMacroKeepsItsOwnerAndGroupOrIsKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  const std::string asNobodyInBin = "setpriv --reuid=65534 --regid=65534 --groups=2 ";
  const struct {
    const char* name;
    std::string run;  // the command line, {vorntext} for the binary
    uid_t owner;
    gid_t group;
    mode_t mode;
    int status;
    std::string after;  // owner:group of the macro after the run
    bool link = false;  // the macro is the owner's link to a file of root's elsewhere
  } cases[] = {
      {"root keeps both", "{vorntext}", 1, 2, 0640, 0, "1:2"},
      {"another user keeps the group, whose member the owner is", asNobodyInBin + "{vorntext}", 2, 2, 0664, 0,
       "65534:2"},
      {"the owner could not write it again", asNobodyInBin + "{vorntext}", 1, 2, 0664, 3, "1:2"},
      {"root replaces a user's link", "{vorntext}", 1, 1, 0644, 0, "1:1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder work;
    ASSERT_EQ(chmod(work.path.c_str(), 0777), 0);
    WriteBytes(work.File("VornText.dat"), test::SingleTextJob({}, "AB"));
    ScratchFolder rootsOwn;
    const std::string macro = c.link ? rootsOwn.File("profile") : work.File("VornText.mac");
    WriteBytes(macro, test::kPreviousMacro);
    if (c.link) {
      ASSERT_TRUE(test::MakeLink(macro, work.File("VornText.mac")));
      ASSERT_EQ(lchown(work.File("VornText.mac").c_str(), c.owner, c.group), 0);
    } else {
      ASSERT_EQ(chown(macro.c_str(), c.owner, c.group), 0);
      ASSERT_EQ(chmod(macro.c_str(), c.mode), 0);
    }
    const test::RunResult reach = test::RunScript(work.path, asNobodyInBin + "test -x {vorntext} && echo reached");
    if (reach.output.find("reached") == std::string::npos) GTEST_SKIP() << "the binary is out of other users' reach";
    const test::RunResult run = test::RunScript(work.path, c.run);
    EXPECT_EQ(run.status, c.status) << run.output;
    struct stat info;
    ASSERT_EQ(lstat(work.File("VornText.mac").c_str(), &info), 0);
    EXPECT_EQ(std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid), c.after);
    if (c.link) {
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(ReadBytes(macro), test::kPreviousMacro);
    } else {
      EXPECT_EQ(info.st_mode & 0777, c.mode);
    }
    if (c.status == 0) {
      EXPECT_NE(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
    } else {
      EXPECT_EQ(ReadBytes(work.File("VornText.mac")), test::kPreviousMacro);
      EXPECT_NE(run.output.find("it belongs to user daemon, who could not write the new file again"), std::string::npos)
          << run.output;
      EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
    }
  }
}

// Root in a user's folder reads the job with no more rights than the folder's owner:
// a link the owner made to a file only root may read is refused, and not a byte of
// that file reaches the macro or the console. A link to what the owner may read is a
// job as any other.
TEST(HostileRun, AJobLinkedToAFileTheFolderOwnerMayNotReadIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  const std::string secret = "x\nDejaVu Sans\nSECRET-LINE-3\n1\n1\nSECRET-LINE-6\n";
  const std::string numbers = "SECRET-LINE-1\nSECRET-LINE-2\n10\n1\n1\nSECRET-LINE-6\n";
  const struct {
    const char* name;
    std::string bytes;
    uid_t owner;
    gid_t group;
    mode_t mode;
    int status;
  } cases[] = {
      {"root's own file, a wrong job", secret, 0, 0, 0600, 2},
      {"root's own file, a good job", numbers, 0, 0, 0600, 2},
      {"root's file in a group the owner is not in", numbers, 0, 2, 0640, 2},
      {"root's file that anyone may read", numbers, 0, 0, 0644, 0},
      {"a file of the owner's", numbers, 1, 1, 0600, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder work;
    ScratchFolder rootsOwn;
    ASSERT_EQ(chmod(rootsOwn.path.c_str(), 0755), 0);
    WriteBytes(rootsOwn.File("secret"), c.bytes);
    ASSERT_EQ(chown(rootsOwn.File("secret").c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(rootsOwn.File("secret").c_str(), c.mode), 0);
    ASSERT_TRUE(test::MakeLink(rootsOwn.File("secret"), work.File("VornText.dat")));
    ASSERT_EQ(lchown(work.File("VornText.dat").c_str(), 1, 1), 0);
    ASSERT_EQ(chown(work.path.c_str(), 1, 1), 0);  // the folder of user daemon
    const test::RunResult run = test::RunScript(work.path, "{vorntext}");
    EXPECT_EQ(run.status, c.status) << run.output;
    const std::string macro = ReadBytes(work.File("VornText.mac"));
    if (c.status == 2) {
      EXPECT_EQ(macro.find("SECRET"), std::string::npos) << macro;
      EXPECT_EQ(run.output.find("SECRET"), std::string::npos) << run.output;
      EXPECT_NE(macro.find("cannot be read (Permission denied: the folder's owner may not read it)"), std::string::npos)
          << macro;
    } else {
      EXPECT_NE(macro.find("$p Build text: SECRET-LINE-6"), std::string::npos) << macro;
    }
  }
}

// The user swaps VornText.mac between a file of their own and a link to a file of
// root's while root runs in their folder: what is in the macro's place is looked at
// once, so that no new macro ever takes the root file's owner, group or mode, and the
// root file is never written.
TEST(HostileRun, AMacroSwappedWithALinkNeverLendsTheLinkedFilesOwnerOrMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
  ScratchFolder work;
  ScratchFolder rootsOwn;
  WriteBytes(work.File("VornText.dat"), test::SingleTextJob({}, "A"));
  WriteBytes(rootsOwn.File("profile"), test::kPreviousMacro);
  ASSERT_EQ(chown(rootsOwn.File("profile").c_str(), 0, 1), 0);
  ASSERT_EQ(chmod(rootsOwn.File("profile").c_str(), 0660), 0);
  WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
  ASSERT_EQ(chown(work.File("VornText.mac").c_str(), 2, 2), 0);
  ASSERT_EQ(chmod(work.File("VornText.mac").c_str(), 0644), 0);
  ASSERT_TRUE(test::MakeLink(rootsOwn.File("profile"), work.File("swap")));
  ASSERT_EQ(lchown(work.File("swap").c_str(), 2, 2), 0);
  std::atomic<bool> running{true};
  // A run replaces the link when it stands in the macro's place: the user makes it anew.
  std::thread swapper([&] {
    const std::string a = work.File("VornText.mac"), b = work.File("swap");
    constexpr unsigned kExchange = 1 << 1;  // RENAME_EXCHANGE
    while (running) {
      syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kExchange);
      if (!test::IsLink(a) && !test::IsLink(b)) {
        unlink(b.c_str());
        if (symlink(rootsOwn.File("profile").c_str(), b.c_str()) == 0) lchown(b.c_str(), 2, 2);
      }
    }
  });
  int lent = 0;
  for (int k = 0; k < 200; ++k) {
    test::RunScript(work.path, "{vorntext} > /dev/null");
    for (const char* name : {"VornText.mac", "swap"}) {
      struct stat info;
      if (lstat(work.File(name).c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == 0 &&
          info.st_gid == 1 && (info.st_mode & 0777) == 0660) {
        ++lent;
      }
    }
  }
  running = false;
  swapper.join();
  EXPECT_EQ(lent, 0);
  EXPECT_EQ(ReadBytes(rootsOwn.File("profile")), test::kPreviousMacro);
}

// A text that needs more memory than the process may have costs that text only: the
// texts before and after it are built, the run ends with status 5.
TEST(HostileRun, RunningOutOfMemoryInOneTextCostsThatTextOnly) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap";
  // 400 letters at the largest height: far more points than 100 MB of address space
  // hold; AB and CD need little.
  std::string letters;
  while (letters.size() < 400) letters += "P-101 AB8 @&%$ ";
  letters.resize(400);
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"),
             test::TextBatchJob({"DejaVu Sans", "0"}, {{"AB"}, {letters, "0 0 0", "1 0 0", "10000000"}, {"CD"}}));
  const test::RunResult run = test::RunScript(work.path, "ulimit -v 100000; {vorntext}");
  EXPECT_EQ(run.status, 5) << run.output;
  EXPECT_NE(run.output.find("[error] item 2 \"P-101 AB8"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("building it failed (out of memory)"), std::string::npos) << run.output;
  const std::vector<std::string> lines = test::MacroLines(ReadBytes(work.File("VornText.mac")));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$p Build text failed!"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "new subs position $!aPos orientation $!aOri"), 2);
  EXPECT_EQ(lines.back(), "$S+  -- Synonym translation ON");
}

// The job run in a folder of its own under each address-space cap of caps (MiB), each
// run handed to check with its folder; a run the loader found no room for is passed over.
// How many were handed over.
int RunsUnderCaps(const std::string& job, const std::vector<int>& caps,
                  const std::function<void(const test::RunResult& run, const ScratchFolder& work)>& check) {
  int started = 0;
  for (const int cap : caps) {
    SCOPED_TRACE(std::to_string(cap) + " MiB");
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), job);
    const test::RunResult run = test::RunScript(work.path, "ulimit -v " + std::to_string(cap << 10) + "; {vorntext}");
    if (run.status == 127) continue;  // the loader itself found no room for the libraries
    ++started;
    check(run, work);
  }
  return started;
}

std::vector<int> CapsFrom(int first, int last, int step) {
  std::vector<int> caps;
  for (int cap = first; cap <= last; cap += step) caps.push_back(cap);
  return caps;
}

// Chinese in a font without it, under address-space caps from where the program can
// barely start to where it runs whole: each run ends with its macro written, a text
// that could not get its font's memory "out of memory" (status 5) or the whole run so
// (status 4), never a crash inside fontconfig, a false "no installed font has", or
// another font silently standing in for the one that did not fit.
TEST(HostileRun, FontsThatDoNotFitInMemoryAreOutOfMemoryNeverACrash) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the caps";
  std::string chinese;
  for (int row = 16; row < 30; ++row) {
    for (int cell = 1; cell <= 94; ++cell) chinese += {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
  }
  const std::string job = test::TextBatchJob({"SimSun"}, {{"AB"}, {chinese}, {"CD"}});
  const int started = RunsUnderCaps(job, CapsFrom(56, 136, 16), [](const test::RunResult& run, const ScratchFolder& work) {
    EXPECT_TRUE(run.status == 0 || run.status == 4 || run.status == 5) << run.output;
    EXPECT_EQ(run.output.find("no installed font has"), std::string::npos) << run.output;
    if (run.status == 5) {
      EXPECT_NE(run.output.find("building it failed (out of memory)"), std::string::npos) << run.output;
    }
    const std::vector<std::string> entries = test::FolderEntries(work.path);
    EXPECT_EQ(entries.size(), run.status == 4 ? 1u : 2u) << run.output;  // no temporary file stays
  });
  EXPECT_GE(started, 3);
}

// Under an address-space cap that leaves no room to map the large CJK collections (the
// font manager reads every font at start-up, the kernel maps its fallback font while
// the run's own look-up has it mapped), a run never goes on with another font in their
// place: it writes the very macro of a run without a cap, or ends "out of memory".
TEST(HostileRun, AMemoryCapNeverChangesTheLettering) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the caps";
  // 管道, 骨直角, 进口 in code page 936
  const std::string job =
      test::TextBatchJob({"SimSun", "0", "2"}, {{"\xB9\xDC\xB5\xC0"}, {"\xB9\xC7\xD6\xB1\xBD\xC7"}, {"\xBD\xF8\xBF\xDA"}});
  ScratchFolder free;
  WriteBytes(free.File("VornText.dat"), job);
  ASSERT_EQ(test::RunVorntext(free.path).status, 0);
  const std::string unlimited = ReadBytes(free.File("VornText.mac"));
  int whole = 0;
  RunsUnderCaps(job, CapsFrom(64, 120, 4), [&](const test::RunResult& run, const ScratchFolder& work) {
    if (run.status == 0) {
      ++whole;
      EXPECT_EQ(ReadBytes(work.File("VornText.mac")), unlimited) << run.output;
    } else {
      EXPECT_EQ(run.status, 5) << run.output;
      EXPECT_NE(run.output.find("(out of memory)"), std::string::npos) << run.output;
    }
  });
  EXPECT_GE(whole, 1);  // the largest caps leave room for the whole run
}

// A FIFO among the fonts would make every reader of the font folders wait for ever
// (fontconfig's scan and the kernel's font manager alike), and a link back to a folder
// that holds it, or into /dev, would make them walk for ever: the run leaves such
// entries out of fontconfig's scan and does without the manager, says which entry is
// in the way, and builds every text from the fonts fontconfig lists, as an ordinary run
// builds them. Links are followed as fontconfig follows them.
TEST(HostileRun, WhatWouldStopTheReadingOfTheFontsStopsNoRun) {
  const struct {
    const char* name;
    std::string make;  // shell lines run in the fonts' folder, "fonts" inside it
    std::vector<std::string> named;  // the entry the warning names, below the fonts' folder: one of these
  } rows[] = {
      {"a FIFO beside the font", "mkfifo fonts/trap.ttf", {"fonts/trap.ttf"}},
      {"a FIFO in a folder a link leads to", "mkdir other; mkfifo other/trap.ttf; ln -s ../other fonts/more",
       {"fonts/more/trap.ttf"}},
      {"a FIFO beside the font, in a folder reached two ways",
       "mkdir -p fonts/a/b && mv fonts/*.ttf fonts/a/b/ && mkfifo fonts/a/b/trap.ttf && ln -s a fonts/z",
       {"fonts/a/b/trap.ttf", "fonts/z/b/trap.ttf"}},
      {"a link back to the folder", "ln -s . fonts/self", {"fonts/self"}},
      {"a link into /dev", "ln -s /dev fonts/devices", {"fonts/devices"}},
      // Names the configuration's XML cannot carry: a CR (read as LF), a control byte,
      // a byte that is no UTF-8.
      {"a FIFO in a folder whose name holds a CR",
       "mkdir \"fonts/a$(printf '\\r')b\" && mkfifo \"fonts/a$(printf '\\r')b/trap.ttf\"", {"fonts/a\\x0Db/trap.ttf"}},
      {"a FIFO in a folder whose name holds a control byte",
       "mkdir \"fonts/a$(printf '\\001')b\" && mkfifo \"fonts/a$(printf '\\001')b/trap.ttf\"", {"fonts/a\\x01b/trap.ttf"}},
      {"a FIFO in a folder whose name is no UTF-8",
       "mkdir \"fonts/a$(printf '\\377')b\" && mkfifo \"fonts/a$(printf '\\377')b/trap.ttf\"", {"fonts/a\\xFFb/trap.ttf"}},
  };
  const std::string job = test::TextBatchJob({"DejaVu Sans", "0"}, {{"AB"}, {"CD"}});
  const std::string ordinary = test::PlainRunMacro(job);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder fonts;
    test::MakeFolder(fonts.File("fonts"));
    ASSERT_EQ(test::RunScript(fonts.path, "cd \"$PDMSUSER\" && ln -s \"$(fc-match -f '%{file}' 'DejaVu Sans')\" fonts/ && " +
                                              row.make)
                  .status,
              0);
    WriteBytes(fonts.File("fonts.conf"), "<?xml version=\"1.0\"?><fontconfig><dir>" + fonts.File("fonts") +
                                              "</dir><cachedir>" + fonts.File("cache") + "</cachedir></fontconfig>");
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), job);
    const test::RunResult run =
        test::RunScript(work.path, "FONTCONFIG_FILE=" + fonts.File("fonts.conf") + " timeout 60 {vorntext}");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string said = "the fonts were read through fontconfig alone, without \"" + fonts.path + "/";
    const std::size_t told = run.output.find("[warning] " + said);
    ASSERT_NE(told, std::string::npos) << run.output;
    const std::size_t nameAt = told + std::string("[warning] ").size() + said.size();
    const std::string name = run.output.substr(nameAt, run.output.find('"', nameAt) - nameAt);
    EXPECT_NE(std::find(row.named.begin(), row.named.end(), name), row.named.end()) << run.output;
    const std::string macro = ReadBytes(work.File("VornText.mac"));
    std::vector<std::string> lines = test::MacroLines(macro);
    const auto warning = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind("$p Warning: " + said, 0) == 0;
    });
    ASSERT_NE(warning, lines.end()) << macro;
    // But for the warning, the macro of an ordinary run.
    lines.erase(warning);
    EXPECT_EQ(lines, test::MacroLines(ordinary));
  }
}

// The fonts of tests/fonts/make_costly_font.py in a folder of their own, and the
// fontconfig file that shows a run them alone.
struct CostlyFonts {
  ScratchFolder folder;
  std::string config = folder.File("fonts.conf");
  CostlyFonts() {
    const test::RunResult made = test::RunScript(
        folder.path, std::string("/usr/bin/python3 '") + test::kTestData + "/fonts/make_costly_font.py' \"$PDMSUSER\"");
    EXPECT_EQ(made.status, 0) << made.output;
    WriteBytes(config, "<?xml version=\"1.0\"?><fontconfig><dir>" + folder.path + "</dir><cachedir>" +
                           folder.File("cache") + "</cachedir></fontconfig>");
  }
};

// A font whose glyphs cost minutes to build: 4,000 squares (the kernel nests them pair
// by pair), a star of 4,001 points that crosses itself millions of times (the union
// works through every crossing), 5,000 cubic curves with control points far out. Each
// is left out with a warning naming it and its font, and the run ends at once (the
// timeout only guards against a hang); a plain glyph of the same font is built.
TEST(HostileRun, AGlyphThatCostsMoreThanAGlyphMayIsLeftOutAtOnce) {
  const CostlyFonts fonts;
  const struct {
    const char* font;
    std::string job;
    std::string named;  // the characters the warning names
    int loops;  // what is built
  } rows[] = {
      {"Costly Glyphs", test::SingleTextJob({"Costly Glyphs"}, "ABC"), "U+0041, U+0042", 1},
      {"Costly Curves", test::SingleTextJob({"Costly Curves"}, "A"), "U+0041", 0},
  };
  for (const auto& row : rows) {
    for (const char* bound : {"", "VORNTEXT_BOUND=0.2 "}) {
      SCOPED_TRACE(std::string(row.font) + " " + bound);
      ScratchFolder work;
      WriteBytes(work.File("VornText.dat"), row.job);
      const test::RunResult run =
          test::RunScript(work.path, "FONTCONFIG_FILE=" + fonts.config + " " + bound + "timeout 60 {vorntext}");
      EXPECT_EQ(run.status, 0) << run.output;
      const std::string said = std::string("\"") + row.font + "\" draws " + row.named +
                               " with more than a glyph may cost to build (thousands of contours, points or crossings); "
                               "left out";
      EXPECT_NE(run.output.find("[warning] text \""), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
      const std::string macro = ReadBytes(work.File("VornText.mac"));
      EXPECT_NE(macro.find("$p Warning: text: " + said), std::string::npos) << macro.substr(0, 2000);
      std::size_t loops = 0;
      for (std::size_t at = 0; (at = macro.find("new loop", at)) != std::string::npos; ++at) ++loops;
      EXPECT_EQ(loops, static_cast<std::size_t>(row.loops));
    }
  }
}

// Glyphs of few points that are huge in what they become: 10 rings 1,000 em across
// (Q), which traced into 655,370 points took minutes at the largest height and at the
// finest plant's bound, and 40 rings 30 em across (R), traced into millions of points
// at the largest height. Each is left out with the budget's warning, and the run ends
// at once (the timeout only guards against a hang); at the finest bound R is within
// the budget and built, and C always is.
TEST(HostileRun, AGlyphHugeInWhatItBecomesIsLeftOutAtOnce) {
  const CostlyFonts fonts;
  const struct {
    const char* text;
    const char* height;
    const char* bound;
    const char* named;  // the character the warning names; none when all is built
    int loops;
  } rows[] = {
      {"QC", "10000000", "", "U+0051", 1},
      {"QC", "100", "VORNTEXT_BOUND=0.01 ", "U+0051", 1},
      {"RC", "10000000", "", "U+0052", 1},
      {"RC", "100", "VORNTEXT_BOUND=0.01 ", nullptr, 41},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " at " + row.height + " " + row.bound);
    ScratchFolder work;
    WriteBytes(work.File("VornText.dat"), test::SingleTextJob({"Huge Glyphs", row.height}, row.text));
    const test::RunResult run =
        test::RunScript(work.path, "FONTCONFIG_FILE=" + fonts.config + " " + row.bound + "timeout 60 {vorntext}");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string macro = ReadBytes(work.File("VornText.mac"));
    if (row.named) {
      const std::string said = std::string("\"Huge Glyphs\" draws ") + row.named +
                               " with more than a glyph may cost to build (thousands of contours, points or crossings); "
                               "left out";
      EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
      EXPECT_NE(macro.find("$p Warning: text: " + said), std::string::npos) << macro.substr(0, 2000);
    } else {
      EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    }
    std::size_t loops = 0;
    for (std::size_t at = 0; (at = macro.find("new loop", at)) != std::string::npos; ++at) ++loops;
    EXPECT_EQ(loops, static_cast<std::size_t>(row.loops));
  }
}

// Under a plant's bound, a glyph whose fill is measured against its tracing costs
// memory by its chords' length over the bound, not by its square: a triangle with a
// 250 em diagonal beside a ring thinner than the bound (the ring's chords cross, so the
// fill is measured), and 缓 of Noto Sans CJK SC at the finest bound, which took 472 MB
// each. Under a cap of 200 MiB, each gets the macro it gets without one.
TEST(HostileRun, AGlyphsLongChordsUnderAFineBoundFitInLittleMemory) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap";
  const CostlyFonts fonts;
  const struct {
    const char* what;
    std::string job;
    std::string settings;
  } rows[] = {
      {"the triangle", test::SingleTextJob({"Huge Glyphs", "100"}, "WC"),
       "FONTCONFIG_FILE=" + fonts.config + " VORNTEXT_BOUND=5"},
      {"\u7F13", test::SingleTextJob({"Noto Sans CJK SC", "10", "0.5", true}, "\u7F13"), "VORNTEXT_BOUND=0.01"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ScratchFolder free, capped;
    WriteBytes(free.File("VornText.dat"), row.job);
    WriteBytes(capped.File("VornText.dat"), row.job);
    ASSERT_EQ(test::RunScript(free.path, row.settings + " {vorntext}").status, 0);
    const test::RunResult run = test::RunScript(capped.path, "ulimit -v 204800; " + row.settings + " {vorntext}");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ReadBytes(capped.File("VornText.mac")) == ReadBytes(free.File("VornText.mac")));
  }
}

TEST(HostileRun, TwoRunsAtOnceLeaveOneCompleteMacro) {
  const std::string job = test::LabelsJob(1500);
  ScratchFolder work;
  WriteBytes(work.File("VornText.dat"), job);
  WriteBytes(work.File("VornText.mac"), test::kPreviousMacro);
  const test::RunResult run = test::RunScript(
      work.path, "{vorntext} > /dev/null & first=$!; {vorntext} > /dev/null; second=$?; wait $first; "
                 "echo \"statuses $? $second\"");
  EXPECT_NE(run.output.find("statuses 0 0"), std::string::npos) << run.output;
  EXPECT_TRUE(ReadBytes(work.File("VornText.mac")) == test::PlainRunMacro(job));
  EXPECT_EQ(test::FolderEntries(work.path), (std::vector<std::string>{"VornText.dat", "VornText.mac"}));
}

}  // namespace
}  // namespace vorntext
