// JobTextToUtf8 on both paths: GB2312 through the kernel's conversion, UTF-8 as it is,
// nothing after a NUL, and an incomplete last sequence cut off before the kernel can
// read past the end of the text.
#include <gtest/gtest.h>

#include "job/Utf8InputFlag.h"
#include "outline/TextEncoding.h"

namespace vorntext {
namespace {

struct Case {
  bool utf8;
  std::string in, out;
};

std::string Bytes(const char* text, std::size_t n) { return std::string(text, n); }

TEST(TextEncoding, ConvertsOrPassesOnEachTextAsItsJobSays) {
  const Case cases[] = {
      {false, "", ""},
      {true, "", ""},
      {false, "AB8 pipe", "AB8 pipe"},
      {true, "AB8 pipe", "AB8 pipe"},
      {false, "\xB0\xA1", "\xE5\x95\x8A"},  // GB2312 B0A1 is U+554A
      {true, "\xB0\xA1", "\xB0\xA1"},  // taken as UTF-8, not repaired
      {true, "\xE5\x95\x8A", "\xE5\x95\x8A"},
      {false, "\xD6\xD0\xCE\xC4 A", "\xE4\xB8\xAD\xE6\x96\x87 A"},
      {false, Bytes("A\0\xB0\xA1", 4), "A"},
      {true, Bytes("A\0\xE5\x95\x8A", 5), "A"},
      // Incomplete last sequences are dropped, nothing else.
      {false, "\xB0", ""},
      {false, "A\xB0", "A"},
      {false, "\xB0\xA1\xB0", "\xE5\x95\x8A"},
      {true, "\xE5", ""},
      {true, "A\xE5\x95", "A"},
      {true, "\xF0\x9F", ""},
      {true, "\xE5\x95\x8A\xFC\x80\x80\x80\x80", "\xE5\x95\x8A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in) + (c.utf8 ? " with the mark" : " without"));
    Utf8InputFlag = c.utf8;
    const NCollection_UtfString<char> text = JobTextToUtf8(c.in);
    EXPECT_EQ(std::string(text.ToCString(), static_cast<std::size_t>(text.Size())), c.out);
  }
  Utf8InputFlag = false;
}

TEST(TextEncoding, CompleteSequencesWalksPairsFromTheStart) {
  // B0 41 is one (unknown) pair to the kernel, so the final B0 has no partner.
  EXPECT_EQ(CompleteSequences("\xB0" "A\xB0", false), "\xB0" "A");
  // C3 41 is one two-byte sequence to the kernel's UTF-8 walk, whatever 41 is.
  EXPECT_EQ(CompleteSequences("\xC3" "AB", true), "\xC3" "AB");
  EXPECT_EQ(CompleteSequences("\xC3", true), "");
}

}  // namespace
}  // namespace vorntext
