// The frame of both macros, byte for byte: the empty first line, the byte-order mark
// only where it belongs, the echo of the single text, CR LF everywhere, a file that is
// replaced and never extended, and the batch log lines. Also the macro number rule.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "model/MacroNumber.h"
#include "app/JobRun.h"

namespace vorntext {
namespace {

using test::MacroBytes;
using test::MacroLines;

const std::string kFont = "DejaVu Sans";
const std::string kOpening = "\r\n$S-  -- Synonym translation OFF\r\nINPUT BEGIN\r\n";
const std::string kClosing = "INPUT FINISH\r\n$S+  -- Synonym translation ON\r\n";

TextEncoding Encoding(bool utf8) { return utf8 ? TextEncoding::kUtf8 : TextEncoding::kCodePage936; }

std::string SingleMacro(const std::string& text, bool utf8) {
  return MacroBytes([&](const std::string& path) {
    WriteJobMacro(test::SingleTextRecord(text, Encoding(utf8), kFont), path);
  });
}

std::string BatchMacro(const std::vector<TextItem>& items, bool utf8) {
  return MacroBytes([&](const std::string& path) { WriteJobMacro(test::BatchRecord(items, Encoding(utf8), kFont), path); });
}

TextItem Item(const std::string& text) {
  TextItem item;
  item.text = text;
  item.anchor = WorldVector{1, 2, 3};
  item.direction = WorldVector{1, 0, 0};
  item.height = 10;
  return item;
}

TEST(MacroFrame, EmptyBatchIsExactlyFiveLines) {
  EXPECT_EQ(BatchMacro({}, false), kOpening + kClosing);
  EXPECT_EQ(BatchMacro({}, true), kOpening + kClosing);
}

TEST(MacroFrame, ByteOrderMarkOnlyInTheSingleTextMacroOfAMarkedJob) {
  const std::string marked = SingleMacro("ABC", true);
  EXPECT_EQ(marked.substr(0, 5), "\xEF\xBB\xBF\r\n");
  EXPECT_EQ(marked.substr(3, kOpening.size()), kOpening);
  EXPECT_EQ(SingleMacro("ABC", false).substr(0, kOpening.size()), kOpening);
  EXPECT_EQ(BatchMacro({Item("ABC")}, true).substr(0, kOpening.size()), kOpening);
}

TEST(MacroFrame, EchoesTheSingleTextAsRead) {
  const std::vector<std::string> abc = MacroLines(SingleMacro("ABC", false));
  EXPECT_EQ(abc[3], "$p Build text: ABC");
  EXPECT_EQ(MacroLines(SingleMacro("", false))[3], "$p Build text: ");
  EXPECT_EQ(MacroLines(SingleMacro("\xB0\xA1", false))[3], "$p Build text: \xB0\xA1");
  EXPECT_EQ(MacroLines(SingleMacro("\xE5\x95\x8A", true))[3], "$p Build text: \xE5\x95\x8A");
}

TEST(MacroFrame, EveryLineEndsInCrLfAndTheFrameCloses) {
  for (const std::string& bytes : {SingleMacro("AB8", false), BatchMacro({Item("AB8"), Item("")}, false)}) {
    ASSERT_GE(bytes.size(), kClosing.size());
    EXPECT_EQ(bytes.substr(bytes.size() - kClosing.size()), kClosing);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_EQ(bytes[i - 1], '\r') << "bare line feed at byte " << i;
      }
      if (bytes[i] == '\r') {
        ASSERT_EQ(bytes[i + 1], '\n') << "bare carriage return at byte " << i;
      }
    }
  }
}

// A kernel failure part-way (an item direction of zero length, which the job reader
// never lets through) costs that item only: the failure lines stand in its place, the
// other items are built as without it, and the macro is complete and in place.
TEST(MacroFrame, AKernelFailureCostsOnlyItsText) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  test::WriteBytes(path, "$p the previous macro\r\n");
  std::vector<TextItem> items = {Item("AB8"), Item("\xB0\xA1"), Item("CD")};
  items[1].direction = WorldVector{0, 0, 0};
  const std::vector<TextFailure> failures = WriteJobMacro(test::BatchRecord(items, TextEncoding::kCodePage936, kFont), path);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].itemNumber, 2);
  EXPECT_EQ(failures[0].utf8Text, "\xE5\x95\x8A");
  EXPECT_NE(failures[0].reason.find("Standard_ConstructionError: gp_Dir()"), std::string::npos) << failures[0].reason;
  EXPECT_EQ(DescribeTextFailure(failures[0]).rfind("item 2 \"\xE5\x95\x8A\": building it failed (", 0), 0u);

  const std::string withoutIt = BatchMacro({items[0], items[2]}, false);
  const std::string aText = BatchMacro({items[0]}, false);
  std::string expected = withoutIt;
  expected.insert(aText.size() - kClosing.size(), "$p Build text failed!\r\n$S+  -- Synonym translation ON\r\n");
  EXPECT_TRUE(test::ReadBytes(path) == expected);
  EXPECT_EQ(test::FolderEntries(folder.path), std::vector<std::string>{"VornText.mac"});
}

TEST(MacroFrame, ReplacesAnExistingMacro) {
  test::ScratchFolder folder;
  const std::string path = folder.File("VornText.mac");
  test::WriteBytes(path, std::string(100000, 'x'));
  WriteJobMacro(test::BatchRecord({}, TextEncoding::kCodePage936, kFont), path);
  EXPECT_EQ(test::ReadBytes(path), kOpening + kClosing);
}

TEST(MacroFrame, LogsEachBatchItemInOrderWithItsTextAsTheArgument) {
  test::LogCapture log;
  BatchMacro({Item("a{}b"), Item(""), Item("{0}")}, false);
  BatchMacro({}, false);
  EXPECT_EQ(log.Text(), "[info] VornText-Pipe: a{}b\n[info] VornText-Pipe: \n[info] VornText-Pipe: {0}\n");
}

TEST(MacroNumber, FixedSixDecimalsKeepingTheSignOfZero) {
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.100000"},         {2.0, "2.000000"},          {12.5, "12.500000"},
      {0.0000004, "0.000000"},   {-0.0000004, "-0.000000"},  {-0.0, "-0.000000"},
      {0.0, "0.000000"},         {1e7, "10000000.000000"},
      {0.0078125, "0.007812"},   {-1.0, "-1.000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(MacroNumber(value), text) << value;
}

// The number rule is the C library's "%.6f" in the "C" locale: compared on every kind
// of double (random bit patterns of every magnitude, coordinates, exact ties, values a
// hair from a rounding boundary, zeros and infinities). NaN never reaches a macro, and
// C libraries differ on the sign they print for it.
TEST(MacroNumber, SameBytesAsTheCLibrarysFixedSixDecimals) {
  std::mt19937_64 random(20261213);
  std::vector<double> values = {0.0, -0.0, 0.0000005, -0.0000005, 0.0078125, 2.5e-7, 9007199254.740993,
                                1.8446744073709552e13, 1.8446744073709553e13, 1e300, -1e300,
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = random();
    double any = 0.0;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
    values.push_back(std::uniform_real_distribution<double>(-2e4, 2e4)(random));
    const double tie = static_cast<double>(static_cast<std::int64_t>(random() % 4000000) - 2000000) / 128.0;
    values.push_back(tie);
    values.push_back(std::nextafter(tie, 0.0));
    values.push_back(std::ldexp(1.0, static_cast<int>(random() % 80) - 40));
  }
  char expected[400];
  for (const double value : values) {
    if (std::isnan(value)) continue;
    std::snprintf(expected, sizeof expected, "%.6f", value);
    ASSERT_EQ(MacroNumber(value), expected) << value;
  }
}

// What a reader gets back from the written text, computed without the text: ties to
// even (odd multiples of 1/128 are exact ties), values near a rounding boundary, tiny
// and huge values, and a sweep of ordinary coordinates.
TEST(MacroNumber, WrittenValueIsTheTextReadBack) {
  std::vector<double> values = {0.0078125, 0.0234375, -0.0078125, 5e-7, 4.999999999e-7, 5.000000001e-7,
                                -0.0, 1e-300, 123.4567895, -9876.5432105, 8.5e9, 1.25e12, 3e300};
  double v = -5000.0;
  for (int i = 0; i < 200000; ++i) values.push_back(v += 0.0500000123456789);
  for (int i = 1; i < 200; ++i) values.push_back(i / 128.0), values.push_back(std::nextafter(i / 128.0, 0.0));
  for (const double value : values) {
    const double readBack = std::strtod(MacroNumber(value).c_str(), nullptr);
    ASSERT_EQ(WrittenValue(value), readBack) << MacroNumber(value) << " from " << value;
    ASSERT_EQ(std::signbit(WrittenValue(value)), std::signbit(readBack)) << value;
  }
}

// The reader's half of the rule: exactly the texts the rule writes, read back to the
// number written (sign of zero included), and nothing else; numbers beyond the written
// range are told apart from texts the rule never writes.
TEST(MacroNumber, ReadingTakesExactlyWhatTheRuleWrites) {
  std::mt19937_64 random(20261214);
  std::vector<double> values = {0.0, -0.0, -0.0000004, 0.1, 1e7, -123.4567895, 1.8446744073709e13};
  for (int i = 0; i < 20000; ++i) values.push_back(std::uniform_real_distribution<double>(-1e9, 1e9)(random));
  for (const double value : values) {
    WrittenNumber written, read;
    ASSERT_TRUE(ToWrittenNumber(value, written)) << value;
    ASSERT_EQ(ReadWrittenNumber(MacroNumber(value), read), NumberText::kWritten) << value;
    ASSERT_TRUE(read == written) << MacroNumber(value);
  }
  const std::pair<const char*, NumberText> texts[] = {
      {"18446744073709.551615", NumberText::kWritten},    {"18446744073709.551616", NumberText::kBeyondRange},
      {"99999999999999999999999.000000", NumberText::kBeyondRange},
      {"1.00000", NumberText::kNotWritten},               {"1.0000000", NumberText::kNotWritten},
      {".100000", NumberText::kNotWritten},               {"1.", NumberText::kNotWritten},
      {"+1.000000", NumberText::kNotWritten},             {"1e2", NumberText::kNotWritten},
      {"--1.000000", NumberText::kNotWritten},            {" 1.000000", NumberText::kNotWritten},
      {"1.000000 ", NumberText::kNotWritten},             {"", NumberText::kNotWritten},
      {"-", NumberText::kNotWritten},
  };
  for (const auto& [text, expected] : texts) {
    WrittenNumber read;
    EXPECT_EQ(ReadWrittenNumber(text, read), expected) << text;
  }
}

}  // namespace
}  // namespace vorntext
