// The job reader against a table of job files: the number rules, the thickness
// substitution, line ends and the byte-order mark, the direction rule, and every way a
// job can be refused (each must name the right line and field).
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "job/JobError.h"
#include "job/JobReader.h"
#include "job/NumberRules.h"

namespace vorntext {
namespace {

// Builds job files as byte strings, parses them, and compares either the TextJob that comes back
// or the JobError that is thrown. Job lays out the leading lines, Parse hands the bytes to
// ParseTextJob under a fixed path, and Refusal turns the exception into a value whose line, field
// and reason can be checked. The number and point rules are also called directly, where a whole
// job would hide the detail. The last test goes through ReadTextJob and real files; the others
// stay in memory.
const std::string kPath = "work/VornText.dat";

// A single-text job with the given height, thickness and mode lines, then the rest.
std::string Job(const std::string& height, const std::string& thickness, const std::string& mode,
                const std::string& rest = "") {
  return "vorntext\nDejaVu Sans\n" + height + "\n" + thickness + "\n" + mode + "\n" + rest;
}

TextJob Parse(const std::string& bytes) {
  return ParseTextJob(bytes, kPath);
}

// Hands back the error instead of letting it end the test, so a table can go on to its next row.
// An exception of another type is not caught here and fails the test by itself.
JobError Refusal(const std::string& bytes) {
  try {
    Parse(bytes);
  } catch (const JobError& e) {
    return e;
  }
  // A non-fatal failure, because gtest's fatal ones need a function returning void. The line -1 in
  // the error returned below matches no expected line, so the caller's comparisons fail too.
  ADD_FAILURE() << "job was accepted";
  return JobError("", -1, "", "", std::nullopt, "");
}

TEST(JobReader, ReadsASingleTextJob) {
  // The spaces round the text must survive, and the line after it must be ignored: mode 1 takes
  // one text line.
  const TextJob job = Parse(Job("10", "0.5", "1", "  AB 8  \nnever read\n"));
  EXPECT_EQ(job.fontName, "DejaVu Sans");
  EXPECT_EQ(job.height, 10.0);
  EXPECT_EQ(job.thickness, 0.5);
  EXPECT_EQ(job.mode, 1);
  EXPECT_EQ(job.text, "  AB 8  ");
  EXPECT_TRUE(job.items.empty());
  EXPECT_EQ(job.encoding, TextEncoding::kCodePage936);
}

TEST(JobReader, ByteOrderMarkMakesTheJobUtf8AndLeavesTheLinesAlone) {
  // B0 A1 is one character in code page 936 but cannot start a UTF-8 sequence, so the mark has to
  // outweigh what the bytes suggest. The text is still handed on as those two bytes, neither
  // converted nor replaced.
  const std::string plain = Job("10", "0.5", "1", "\xB0\xA1");
  const TextJob withMark = Parse("\xEF\xBB\xBF" + plain);
  EXPECT_EQ(withMark.encoding, TextEncoding::kUtf8);
  const TextJob without = Parse(plain);
  EXPECT_EQ(without.encoding, TextEncoding::kCodePage936);
  EXPECT_EQ(withMark.fontName, without.fontName);
  EXPECT_EQ(withMark.text, without.text);
  EXPECT_EQ(withMark.text, "\xB0\xA1");
}

TEST(JobReader, EncodingIsToldFromTheBytesAsEditorsSaveThem) {
  struct Case {
    const char* name;
    std::string file;
    TextEncoding encoding;
    std::string text;  // the text line as read
    bool warned;
  };
  // 泵房 P-101 and 𠀀 (a character beyond the 16-bit plane) in UTF-8; 泵房 in code page 936
  const std::string pump = "\xE6\xB3\xB5\xE6\x88\xBF P-101 \xF0\xA0\x80\x80";
  const std::string pump936 = "\xB1\xC3\xB7\xBF P-101";
  // UTF-16 rows expect UTF-8 text, since the reader converts them. In the damaged row 00 D8 is the
  // lone surrogate D800, 42 00 is "B" and 43 is half a unit: A, U+FFFD, B, U+FFFD. Some literals
  // are split because a hex escape would otherwise swallow a following digit or letter such as
  // "B".
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Job("10", "0.5", "1", pump), TextEncoding::kUtf8, pump, false},
      {"UTF-16 little endian", test::Utf16Of(Job("10", "0.5", "1", pump + "\r\n"), false), TextEncoding::kUtf8, pump, false},
      {"UTF-16 big endian", test::Utf16Of(Job("10", "0.5", "1", pump), true), TextEncoding::kUtf8, pump, false},
      // warned as bytes that are no UTF-8 are
      {"UTF-16 with a lone surrogate and an odd last byte",
       test::Utf16Of(Job("10", "0.5", "1", "A"), false) + std::string("\x00\xD8\x42\x00", 4) + "\x43",
       TextEncoding::kUtf8, "A\xEF\xBF\xBD" "B\xEF\xBF\xBD", true},
      {"UTF-8 without its mark", Job("10", "0.5", "1", pump), TextEncoding::kUtf8, pump, false},
      {"code page 936", Job("10", "0.5", "1", pump936), TextEncoding::kCodePage936, pump936, false},
      {"ASCII", Job("10", "0.5", "1", "P-101"), TextEncoding::kCodePage936, "P-101", false},
      // Ø50 in UTF-8 is also two code page 936 characters, but no GB2312 one
      {"UTF-8 of two-byte characters only", Job("10", "0.5", "1", "\xC3\x98" "50"), TextEncoding::kCodePage936,
       "\xC3\x98" "50", true},
      // 直 in code page 936 is also two-byte UTF-8 (U+05B1), but no character a label holds
      {"one GB2312 character that is two-byte UTF-8", Job("10", "0.5", "1", "\xD6\xB1"),
       TextEncoding::kCodePage936, "\xD6\xB1", false},
      // °C in UTF-8 are also GB2312 characters: read as code page 936, and not warned of
      {"UTF-8 whose bytes are GB2312 characters too", Job("10", "0.5", "1", "25\xC2\xB0" "C"),
       TextEncoding::kCodePage936, "25\xC2\xB0" "C", false},
      {"UTF-8 without its mark, with a four-byte character only", Job("10", "0.5", "1", "P-1 \xF0\x9F\x94\xA5"),
       TextEncoding::kUtf8, "P-1 \xF0\x9F\x94\xA5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextJob job = Parse(c.file);
    EXPECT_EQ(job.encoding, c.encoding);
    EXPECT_EQ(job.fontName, "DejaVu Sans");
    EXPECT_EQ(job.height, 10.0);
    EXPECT_EQ(job.text, c.text);
    // One warning covers the whole job: the damaged UTF-16 row has two bad places and still
    // expects a single entry.
    EXPECT_EQ(job.warnings.size(), c.warned ? 1u : 0u);
  }
}

// Only the CR directly before the LF is dropped; the one between A and B stays in the text.
TEST(JobReader, CrLfEndsALineButALoneCrIsAByte) {
  const TextJob job = Parse("x\r\nDejaVu Sans\r\n10\r\n0.5\r\n1\r\nA\rB\r\n");
  EXPECT_EQ(job.fontName, "DejaVu Sans");
  EXPECT_EQ(job.text, "A\rB");
  EXPECT_EQ(Parse(Job("10", "0.5", "1", "last line without end")).text, "last line without end");
}

TEST(JobReader, DecimalAndIntegerRules) {
  struct Case {
    std::string thickness, mode;
    double expectedThickness;
    std::int32_t expectedMode;
  };
  // The substitution goes by magnitude: 0.00000005 becomes 0.1 with either sign, while 1e-7 and -3
  // are kept. Both rules read a leading number and ignore what follows, so "2.5mm" is 2.5 and a
  // mode of "1.9" is 1.
  const Case cases[] = {
      {"0", "1", 0.1, 1},           {"0.00000005", "1  ", 0.1, 1},  {"-0.00000005", "1xyz", 0.1, 1},
      {"1e-7", "+1", 1e-7, 1},      {"-3", "  1", -3.0, 1},        {"2.5mm", "1.9", 2.5, 1},
      {"  .5", "3", 0.5, 3},        {"0x10", "0", 16.0, 0},         {"1e7", "-7", 1e7, -7},
      {"1E2", "2147483647", 100.0, 2147483647},
      // Too small for a normal double: a tiny thickness, so 0.1.
      {"1e-310", "1", 0.1, 1},      {"-1e-400", "1", 0.1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness + " / " + c.mode);
    const TextJob job = Parse(Job("10", c.thickness, c.mode, "text\n"));
    EXPECT_EQ(job.thickness, c.expectedThickness);
    EXPECT_EQ(job.mode, c.expectedMode);
  }
  // NaN equals nothing, itself included, hence isnan. The rule lets it through; refusing a height
  // of "nan" as not finite is a later step of the parser.
  EXPECT_TRUE(std::isnan(ApplyDecimalRule("nan").value));
  // Underflow reads as the subnormal or the zero the number rounds to.
  EXPECT_EQ(ApplyDecimalRule("1e-310").value, 1e-310);
  EXPECT_EQ(ApplyDecimalRule("1e-310").failure, nullptr);
  // The comparison holds for negative zero as well, so the sign of the result is not pinned down.
  EXPECT_EQ(ApplyDecimalRule("-1e-400").value, 0.0);
  EXPECT_EQ(ApplyDecimalRule("-1e-400").failure, nullptr);
  // The explicit length keeps the NUL and the 9 in the string; without it the constructor would
  // stop at the NUL. The number ends there too, and a NUL in first place leaves no number at all.
  EXPECT_EQ(ApplyDecimalRule(std::string("1.5\0" "9", 5)).value, 1.5);
  EXPECT_STREQ(ApplyDecimalRule(std::string("\0" "9", 2)).failure, "invalid stod argument");
}

TEST(JobReader, PointRule) {
  struct Case {
    std::string line;
    double x, y, z;
  };
  // A point line is never refused. Reading stops at the first piece that is no number and the
  // remaining coordinates stay 0, so "1 x 3" gives (1, 0, 0) and not (1, 0, 3). It is narrower
  // than the decimal rule: "0x1" gives 0 here, although "0x10" is 16 as a thickness.
  const Case cases[] = {
      {"5", 5, 0, 0},          {"1,2,3", 1, 0, 0},       {"1 2 3 4", 1, 2, 3},   {"", 0, 0, 0},
      {"abc 1 2", 0, 0, 0},    {"1 x 3", 1, 0, 0},       {" -1.5e2\t.5 +3.", -150, 0.5, 3},
      {"1e 2 3", 1, 0, 0},     {"inf 1 2", 0, 0, 0},     {"0x1 2 3", 0, 0, 0},  {"7e1e2 3", 70, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const WorldVector p = ParsePointLine(c.line);
    EXPECT_EQ(p.east, c.x);
    EXPECT_EQ(p.north, c.y);
    EXPECT_EQ(p.up, c.z);
  }
}

TEST(JobReader, ReadsABatchWithDirections) {
  // After the count each item takes five lines: text, first point, second point, spare value,
  // height. The mode "2.9" reads as 2, and the second item shows that an empty text is allowed.
  const TextJob job = Parse(Job("12.5", "0.5", "2.9",
                                "2\nA\n0 0 0\n0 0 -10\n7\n50\n\n3 4 0\n0 0 0\n1x\n-5\nnever read"));
  ASSERT_EQ(job.mode, 2);
  ASSERT_EQ(job.items.size(), 2u);
  EXPECT_EQ(job.items[0].text, "A");
  // The direction runs from the second point to the first: (0,0,0) minus (0,0,-10) is 10 up, or 1
  // at unit length. The second item gives (3,4,0), of length 5, and so 0.6 and 0.8. Its anchor is
  // the first point.
  EXPECT_EQ(job.items[0].direction.east, 0.0);
  EXPECT_EQ(job.items[0].direction.up, 1.0);
  EXPECT_EQ(job.items[0].spare, 7.0);
  EXPECT_EQ(job.items[0].height, 50.0);
  EXPECT_EQ(job.items[1].text, "");
  EXPECT_EQ(job.items[1].anchor.east, 3.0);
  EXPECT_DOUBLE_EQ(job.items[1].direction.east, 0.6);
  EXPECT_DOUBLE_EQ(job.items[1].direction.north, 0.8);
  EXPECT_EQ(job.items[1].height, -5.0);
}

// Each text is read in its job's encoding but a UTF-8 label that an editor added to a
// code page 936 file; which is decided once, as the job is read.
TEST(JobReader, EachTextCarriesTheEncodingItIsReadIn) {
  const std::string pump936 = "\xB1\xC3";  // 泵 in code page 936: no UTF-8
  const std::string pumpUtf8 = "\xE6\xB3\xB5";  // 泵 in UTF-8
  const std::string item = "\n0 0 0\n1 0 0\n0\n10\n";
  // The first item's bytes are no UTF-8, which settles the whole file as code page 936. Only the
  // second item departs from that; plain ASCII keeps the job's encoding.
  const TextJob batch = Parse(Job("10", "0.5", "2", "3\n" + pump936 + item + pumpUtf8 + item + "P-1" + item));
  ASSERT_EQ(batch.encoding, TextEncoding::kCodePage936);
  ASSERT_EQ(batch.items.size(), 3u);
  EXPECT_EQ(batch.items[0].textEncoding, TextEncoding::kCodePage936);
  EXPECT_EQ(batch.items[1].textEncoding, TextEncoding::kUtf8);
  EXPECT_EQ(batch.items[2].textEncoding, TextEncoding::kCodePage936);
  // Here the font name line carries the code page 936 bytes, so the job and its single text end up
  // with different encodings.
  const TextJob single = Parse("x\n" + pump936 + "\n10\n0.5\n1\n" + pumpUtf8 + "\n");
  EXPECT_EQ(single.encoding, TextEncoding::kCodePage936);
  EXPECT_EQ(single.textEncoding, TextEncoding::kUtf8);
  EXPECT_EQ(Parse("\xEF\xBB\xBF" + Job("10", "0.5", "1", "A")).textEncoding, TextEncoding::kUtf8);
}

TEST(JobReader, CountsOfZeroOrLessReadNoItem) {
  for (const char* count : {"0", "-1", "-2147483648"}) {
    // The lines after the count have no item's shape, so reading even one item would throw.
    const TextJob job = Parse(Job("10", "0.5", "2", std::string(count) + "\nnot\na\njob\n"));
    EXPECT_EQ(job.mode, 2);
    EXPECT_TRUE(job.items.empty());
  }
}

TEST(JobReader, RefusesBadLinesNamingLineAndField) {
  struct Case {
    std::string bytes;
    int line;
    std::string field, reason;
  };
  const std::string item = "A\n0 0 0\n1 0 0\n";
  // The size bound ignores the sign and lets 1e7 itself pass, as the thickness table above shows.
  // It does not cover the spare value: the row with 1e300 there is refused for its height. Trouble
  // with a direction is charged to the second point's line, even when the first point holds the
  // huge number.
  const Case cases[] = {
      {Job("abc", "0.5", "1", "A\n"), 3, "text height", "invalid stod argument"},
      {Job("", "0.5", "2", "0\n"), 3, "text height", "invalid stod argument"},
      {Job("1e999", "0.5", "1", "A\n"), 3, "text height", "stod argument out of range"},
      {Job("10", "x2,5", "1", "A\n"), 4, "thickness", "invalid stod argument"},
      {Job("10", "0.5", "one", "A\n"), 5, "mode", "invalid stoi argument"},
      {Job("10", "0.5", "-", "A\n"), 5, "mode", "invalid stoi argument"},
      {Job("10", "0.5", "2147483648", "A\n"), 5, "mode", "stoi argument out of range"},
      {Job("10", "0.5", "-99999999999999999999", ""), 5, "mode", "stoi argument out of range"},
      {Job("10", "0.5", "2", ".5\n"), 6, "item count", "invalid stoi argument"},
      {Job("nan", "0.5", "1", "A\n"), 3, "text height", "not finite"},
      {Job("10", "-inf", "1", "A\n"), 4, "thickness", "not finite"},
      {Job("10", "0.5", "2", "1\n" + item + "0\nINFINITY\n"), 11, "text height of item 1", "not finite"},
      // Beyond what a plant model holds: 9e307 doubled is infinite, 1e12 samples for minutes.
      {Job("1e12", "0.5", "1", "A\n"), 3, "text height", "too large for a plant model"},
      {Job("10", "9e307", "1", "A\n"), 4, "thickness", "too large for a plant model"},
      {Job("10", "-10000000.5", "1", "A\n"), 4, "thickness", "too large for a plant model"},
      {Job("10", "0.5", "2", "1\n" + item + "1e300\n-1e8\n"), 11, "text height of item 1", "too large for a plant model"},
      {Job("10", "0.5", "2", "1\nA\n1 2 3\n1 2 3\n0\n10\n"), 9, "second point of item 1",
       "gp_Vec::Normalized() - vector has zero norm"},
      {Job("10", "0.5", "2", "1\nA\n1e999 0 0\n0 0 0\n0\n10\n"), 9, "second point of item 1",
       "the two points give no direction"},
      // Each point finite, their distance not.
      {Job("10", "0.5", "2", "1\nA\n1e200 1e200 0\n0 0 0\n0\n10\n"), 9, "second point of item 1",
       "the two points give no direction"},
      {Job("10", "0.5", "2", "1\n" + item + "spare\n10\n"), 10, "spare value of item 1", "invalid stod argument"},
      // Texts are bounded; a font name that the kernel would read shorter is refused.
      {Job("10", "0.5", "1", std::string(4097, 'A') + "\n"), 6, "text", "too long"},
      {Job("10", "0.5", "2", "1\n" + std::string(5000, ' ') + "\n0 0 0\n1 0 0\n0\n10\n"), 7, "text of item 1",
       "too long"},
      {"x\nDejaVu Sans" + std::string(1, '\0') + "Mono\n10\n0.5\n1\nA\n", 2, "font name", "holds a NUL byte"},
      {Job("10", "0.5", "2", "2\n" + item + "0\n10\n" + item + "0\n\n"), 16, "text height of item 2",
       "invalid stod argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const JobError e = Refusal(c.bytes);
    EXPECT_EQ(e.file, kPath);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.field, c.field);
    EXPECT_EQ(e.reason, c.reason);
    // The line exists, even if empty, so the error carries what was found; a missing line leaves
    // this unset, as the short files show.
    EXPECT_TRUE(e.found.has_value());
  }
}

TEST(JobReader, TextsUpToTheBoundAreTakenWhole) {
  // 4096 is the longest text accepted; the table above refuses 4097.
  EXPECT_EQ(Parse(Job("10", "0.5", "1", std::string(4096, 'A') + "\n")).text, std::string(4096, 'A'));
}

TEST(JobReader, SpareValueMayBeAnyNumber) {
  const TextJob job = Parse(Job("10", "0.5", "2", "1\nA\n0 0 0\n1 0 0\ninf\n10\n"));
  ASSERT_EQ(job.items.size(), 1u);
  // An infinity would be refused as a height or thickness, but passes here unchanged.
  EXPECT_EQ(job.items[0].spare, HUGE_VAL);
}

TEST(JobReader, RefusesShortFilesAtTheFirstMissingLine) {
  struct Case {
    std::string bytes;
    int line;
    std::string field;
  };
  const Case cases[] = {
      {"", 1, "first line"},
      {"x\nDejaVu Sans\n", 3, "text height"},
      {Job("10", "0.5", "1"), 6, "text"},
      {Job("10", "0.5", "2"), 6, "item count"},
      {Job("10", "0.5", "2", "1\nA\n0 0 0\n"), 9, "second point of item 1"},
      // A count far beyond the file: refused at the end of the file, with no room reserved.
      {Job("10", "0.5", "2", "2147483647\nA\n0 0 0\n1 0 0\n0\n10\n"), 12, "text of item 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const JobError e = Refusal(c.bytes);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.field, c.field);
    EXPECT_FALSE(e.found.has_value());
  }
}

TEST(JobReader, ErrorMessagesShowTheLineAsItIs) {
  const JobError e = Refusal(Job("10", "x2,5", "1", "A\n"));
  EXPECT_STREQ(e.what(),
               "job file work/VornText.dat, line 4 (thickness): expected a number, found \"x2,5\" "
               "(invalid stod argument)");
  const JobError shortFile = Refusal(Job("10", "0.5", "1"));
  EXPECT_STREQ(shortFile.what(), "job file work/VornText.dat, line 6 (text): expected the text, found the end of the file");
  // Two unprintable bytes and 100 letters make the 102 bytes reported. The checks search for
  // pieces of the message, so they do not fix where the shown line is cut.
  const JobError binary = Refusal(Job("10", "\x01\xB0" + std::string(100, 'x'), "1", "A\n"));
  EXPECT_NE(std::string(binary.what()).find("found \"\\x01\\xB0xxx"), std::string::npos) << binary.what();
  EXPECT_NE(std::string(binary.what()).find("... (102 bytes in all)"), std::string::npos) << binary.what();
}

TEST(JobReader, RefusesFilesThatCannotBeRead) {
  test::ScratchFolder folder;
  // The second path is the folder itself, which exists but is no file.
  for (const std::string& path : {folder.File("missing.dat"), folder.path}) {
    try {
      ReadTextJob(path);
      ADD_FAILURE() << path << " was read";
    } catch (const JobError& e) {
      EXPECT_EQ(e.line, 0);
      EXPECT_EQ(e.file, path);
      EXPECT_FALSE(e.reason.empty());
    }
  }
  test::WriteBytes(folder.File("VornText.dat"), Job("10", "0.5", "1", "ABC"));
  EXPECT_EQ(ReadTextJob(folder.File("VornText.dat")).text, "ABC");
}

}  // namespace
}  // namespace vorntext
