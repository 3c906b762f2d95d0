// Decoding job texts: code page 936 through the kernel's GBK table (checked against
// glibc's iconv for every two-byte sequence, and against the kernel's GB2312 reading
// for every GB2312 character), UTF-8 by the standard's rules, nothing after a NUL, and
// every byte accounted for: a bad sequence becomes one U+FFFD and costs nothing else.
#include <cstring>
#include <string>

#ifndef _WIN32
#include <iconv.h>
#endif

#include <Resource_Unicode.hxx>
#include <TCollection_ExtendedString.hxx>
#include <gtest/gtest.h>

#include "text/TextEncoding.h"

namespace vorntext {
namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

std::string Bytes(const char* text, std::size_t n) { return std::string(text, n); }

TextEncoding Encoding(bool utf8) { return utf8 ? TextEncoding::kUtf8 : TextEncoding::kCodePage936; }

DecodedText Decode(const std::string& bytes, bool utf8) {
  return DecodeJobText(bytes, Encoding(utf8));
}

struct Case {
  bool utf8;
  std::string in, out;
  std::string bad;  // DescribeBadSequences of what was bad
};

TEST(TextEncoding, DecodesEachTextAsItsJobSaysAndAccountsForEveryByte) {
  const Case cases[] = {
      {false, "", "", ""},
      {true, "", "", ""},
      {false, "AB8 pipe", "AB8 pipe", ""},
      {true, "AB8 pipe", "AB8 pipe", ""},
      {false, "\xB0\xA1", "\xE5\x95\x8A", ""},  // GB2312 B0A1 is U+554A
      {false, "\xD6\xD0\xCE\xC4 A", "\xE4\xB8\xAD\xE6\x96\x87 A", ""},
      // GBK beyond GB2312: 镕 (E946), 門閥 (E954 E979), the euro sign (80)
      {false, "\xE9\x46", "\xE9\x95\x95", ""},
      {false, "\xE9\x54\xE9\x79", "\xE9\x96\x80\xE9\x96\xA5", ""},
      {false, "\x80" "5", "\xE2\x82\xAC" "5", ""},
      // A user-defined area reads as a private-use character, as on Windows.
      {false, "\xAA\xA1", "\xEE\x80\x80", ""},
      {false, "\xA3\xA0", "\xEE\x97\xA5", ""},  // U+E5E5, not the ideographic space
      {true, "\xE5\x95\x8A", "\xE5\x95\x8A", ""},
      // A NUL byte is a control character: the rest of the text is built.
      {false, Bytes("A\0\xB0\xA1", 4), "A\xE5\x95\x8A", ""},
      {true, Bytes("A\0\xE5\x95\x8A", 5), "A\xE5\x95\x8A", ""},
      // Control characters draw nothing; a tab is kept.
      {false, "A\rB\x1B\tC", "AB\tC", ""},
      {true, "A\x7F" "B", "AB", ""},
      // Code page 936: bad sequences, the next character read again.
      {false, "\xB0", kFFFD, "B0 at offset 0"},
      {false, "A\xB0", "A" + kFFFD, "B0 at offset 1"},
      {false, "\xB0\xA1\xB0", "\xE5\x95\x8A" + kFFFD, "B0 at offset 2"},
      {false, "A\xFF\xFF" "B", "A" + kFFFD + kFFFD + "B", "FF at offset 1, FF at offset 2"},
      {false, "A\xA1" "B", "A\xEE\x93\x88", ""},  // A1 42 is a pair (user-defined)
      {false, "A\xA1\x30" "B", "A" + kFFFD + "0B", "A1 at offset 1"},
      {false, "\xB0\rA", kFFFD + "A", "B0 at offset 0"},
      // UTF-8: maximal subparts, as the web's decoders count them.
      {true, "\xE5", kFFFD, "E5 at offset 0"},
      {true, "A\xE5\x95", "A" + kFFFD, "E5 95 at offset 1"},
      {true, "\xF0\x9F", kFFFD, "F0 9F at offset 0"},
      {true, "A\xFF\xFF" "B", "A" + kFFFD + kFFFD + "B", "FF at offset 1, FF at offset 2"},
      {true, "\xC0\x8D", kFFFD + kFFFD, "C0 at offset 0, 8D at offset 1"},  // an overlong CR
      {true, "\xE0\x80\x8D", kFFFD + kFFFD + kFFFD, "E0 at offset 0, 80 at offset 1, 8D at offset 2"},
      {true, "\xED\xA0\x80", kFFFD + kFFFD + kFFFD, "ED at offset 0, A0 at offset 1, 80 at offset 2"},
      {true, "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD,
       "F4 at offset 0, 90 at offset 1, 80 at offset 2, 80 at offset 3"},
      {true, "\xE5\x95" "A\xE5\x95\x8A", kFFFD + "A\xE5\x95\x8A", "E5 95 at offset 0"},
      {true, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in) + (c.utf8 ? " with the mark" : " without"));
    const DecodedText text = Decode(c.in, c.utf8);
    EXPECT_EQ(text.utf8, c.out);
    EXPECT_EQ(DescribeBadSequences(text.bad), c.bad);
    std::size_t next = 0;
    for (const TextPiece& piece : DecodeTextPieces(c.in, Encoding(c.utf8))) {
      EXPECT_EQ(piece.offset, next);
      EXPECT_GT(piece.length, 0u);
      next += piece.length;
    }
    EXPECT_EQ(next, c.in.size());
  }
}

char32_t DecodeOne(const std::string& pair) {
  const std::vector<TextPiece> pieces = DecodeTextPieces(pair, TextEncoding::kCodePage936);
  return pieces.size() == 1 && !pieces[0].bad ? pieces[0].character : 0;
}

#ifndef _WIN32
bool IsOlderGb2312Reading(unsigned lead, unsigned trail) {
  return lead == 0xA1 && (trail == 0xA4 || trail == 0xAA || trail == 0xAC);
}

TEST(TextEncoding, CodePage936AgreesWithIconvWhereverIconvKnowsThePair) {
  const iconv_t cd = iconv_open("UTF-32LE", "CP936");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int known = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F || IsOlderGb2312Reading(lead, trail)) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char32_t out = 0;
      char* inAt = in;
      char* outAt = reinterpret_cast<char*>(&out);
      std::size_t inLeft = 2, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) continue;
      ++known;
      EXPECT_EQ(DecodeOne(std::string(in, 2)), out) << std::hex << lead << trail;
    }
  }
  iconv_close(cd);
  EXPECT_GT(known, 21000);
}
#endif

TEST(TextEncoding, EveryGb2312CharacterKeepsItsEarlierReading) {
  int gb2312 = 0;
  for (unsigned lead = 0xA1; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      TCollection_ExtendedString wide;
      Resource_Unicode::ConvertGBToUnicode(pair.c_str(), wide);
      if (wide.Length() != 1 || wide.Value(1) == 0) continue;  // not a GB2312 character
      ++gb2312;
      EXPECT_EQ(DecodeOne(pair), static_cast<char32_t>(wide.Value(1))) << std::hex << lead << trail;
    }
  }
  EXPECT_EQ(gb2312, 7445);
}

}  // namespace
}  // namespace vorntext
