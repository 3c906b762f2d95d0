// The macro's number rule, both halves: the text written for every kind of double, the
// value a reader gets back, and the texts a reader takes as written numbers.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "format/MacroNumber.h"

namespace vorntext {
namespace {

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
