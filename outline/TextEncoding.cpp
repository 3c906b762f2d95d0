/*
 * Cuts a byte string into pieces, each one character or one undecodable run, and joins them into
 * UTF-8. DecodeTextPieces steps through the bytes with the UTF-8 or the GBK decoder, each of which
 * reads at a given offset and reports how many bytes it used. DecodeJobText then drops control
 * characters and records the bad runs with their offsets, which DescribeBadSequences prints.
 */
#include "outline/TextEncoding.h"

#include <cstring>

#include <Resource_Unicode.hxx>
#include <TCollection_ExtendedString.hxx>
#include <fmt/format.h>

#include "job/TextControls.h"
#include "job/Utf8InputFlag.h"

namespace vorntext {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

TextPiece Good(std::size_t offset, std::size_t length, char32_t character) {
  return {offset, length, character, false};
}
TextPiece Bad(std::size_t offset, std::size_t length) { return {offset, length, kReplacement, true}; }

bool InRange(unsigned char b, unsigned lower, unsigned upper) { return b >= lower && b <= upper; }

// The UTF-8 decoder of the Unicode standard (table 3-7, well-formed byte sequences),
// with its maximal-subpart rule for what is not well formed.
TextPiece NextUtf8(const unsigned char* s, std::size_t n, std::size_t at) {
  const unsigned char lead = s[at];
  if (lead < 0x80) return Good(at, 1, lead);
  std::size_t needed = 0;
  // These narrowed limits bind only the first trail byte; the loop widens them again after it.
  unsigned lower = 0x80, upper = 0xBF;
  char32_t value = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    needed = 1;
    value = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    needed = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) lower = 0xA0;  // overlong
    if (lead == 0xED) upper = 0x9F;  // surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    needed = 3;
    value = lead & 0x07;
    if (lead == 0xF0) lower = 0x90;  // overlong
    if (lead == 0xF4) upper = 0x8F;  // past U+10FFFF
  } else {
    return Bad(at, 1);  // a trail byte, C0, C1 (always overlong) or F5-FF
  }
  std::size_t length = 1;
  // E4 BD A0 starts with value 4, becomes 13D and ends as U+4F60. In E4 BD 41 the third byte fails
  // at length 2, so E4 BD is one bad piece and 41 is read next as a letter.
  for (; length <= needed; ++length) {
    if (at + length >= n || !InRange(s[at + length], lower, upper)) return Bad(at, length);
    value = (value << 6) | (s[at + length] & 0x3F);
    lower = 0x80;
    upper = 0xBF;
  }
  return Good(at, length, value);
}

// The three GB2312 codes whose character GBK changed; the older reading stands.
char32_t Gb2312Reading(unsigned char lead, unsigned char trail) {
  if (lead != 0xA1) return 0;
  switch (trail) {
    case 0xA4: return 0x30FB;
    case 0xAA: return 0x2015;
    case 0xAC: return 0x2225;
    default: return 0;
  }
}

// One code page 936 character through the kernel's GBK table (which reads the
// user-defined areas as private-use characters, as Windows does); 0 when it has none.
char32_t KernelGbk(const char* bytes) {
  TCollection_ExtendedString wide;
  // A result of any length but one counts as no character, so a piece never stands for several.
  if (!Resource_Unicode::ConvertGBKToUnicode(bytes, wide) || wide.Length() != 1) return 0;
  return static_cast<char32_t>(wide.Value(1));
}

TextPiece NextGbk(const unsigned char* s, std::size_t n, std::size_t at) {
  const unsigned char lead = s[at];
  if (lead < 0x80) return Good(at, 1, lead);
  if (lead == 0x80) {
    const char single[2] = {static_cast<char>(lead), 0};
    const char32_t c = KernelGbk(single);
    return c != 0 ? Good(at, 1, c) : Bad(at, 1);
  }
  if (lead == 0xFF) return Bad(at, 1);
  // A lead byte at the end of the text has no partner to read.
  if (at + 1 >= n) return Bad(at, 1);
  const unsigned char trail = s[at + 1];
  if (!InRange(trail, 0x40, 0x7E) && !InRange(trail, 0x80, 0xFE)) {
    return Bad(at, 1);  // the trail byte is read again on its own
  }
  // Asked before the kernel's table, so that A1 A4 gives U+30FB whatever the table holds; 0 falls
  // through to the table.
  if (const char32_t older = Gb2312Reading(lead, trail)) return Good(at, 2, older);
  const char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
  const char32_t c = KernelGbk(pair);
  // A pair with a valid trail byte but no character is bad as a whole, so its trail byte is not
  // read again.
  return c != 0 ? Good(at, 2, c) : Bad(at, 2);
}

}  // namespace

std::vector<TextPiece> DecodeTextPieces(const std::string& bytes, bool utf8) {
  // Stops at the first NUL, even when the string holds more bytes after it.
  const std::size_t n = std::strlen(bytes.c_str());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  std::vector<TextPiece> pieces;
  for (std::size_t at = 0; at < n;) {
    pieces.push_back(utf8 ? NextUtf8(s, n, at) : NextGbk(s, n, at));
    // Every piece is at least one byte long, bad ones included, so the loop always moves on and
    // the pieces cover the bytes without gaps.
    at += pieces.back().length;
  }
  return pieces;
}

// The branches hold up to 7, 11, 16 and 21 bits. U+4F60 takes the third and gives E4 BD A0.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

DecodedText DecodeJobText(const std::string& bytes) {
  DecodedText text;
  for (const TextPiece& piece : DecodeTextPieces(bytes, Utf8InputFlag)) {
    if (piece.bad) text.bad.push_back({piece.offset, bytes.substr(piece.offset, piece.length)});
    // The range test must come before the cast, which keeps only the low byte: U+4E0A would pass
    // for the line feed 0A. A bad piece carries U+FFFD, so it stays in the text as a visible mark.
    if (piece.character < 0x80 && IsControlByte(static_cast<unsigned char>(piece.character))) continue;
    text.utf8 += Utf8Of(piece.character);
  }
  return text;
}

const char* JobEncodingName() { return Utf8InputFlag ? "UTF-8" : "code page 936"; }

// Two entries read like "C3 at offset 5, E4 BD at offset 9"; an empty list gives an empty string.
std::string DescribeBadSequences(const std::vector<BadSequence>& bad) {
  std::string described;
  for (const BadSequence& sequence : bad) {
    if (!described.empty()) described += ", ";
    for (std::size_t k = 0; k < sequence.bytes.size(); ++k) {
      described += fmt::format("{}{:02X}", k == 0 ? "" : " ", static_cast<unsigned char>(sequence.bytes[k]));
    }
    described += fmt::format(" at offset {}", sequence.offset);
  }
  return described;
}

}  // namespace vorntext
