/*
 * Converts between UTF-8 bytes and code points, one character at a time and without state.
 * NextUtf8Piece reports malformed input as a bad piece instead of failing, and the caller adds the
 * piece's length to its position to reach the next one. Utf8Of goes the other way and does not
 * check its argument.
 */
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

bool InRange(unsigned char b, unsigned lower, unsigned upper) { return b >= lower && b <= upper; }

}  // namespace

TextPiece NextUtf8Piece(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return {at, 1, lead, false};
  std::size_t needed = 0;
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
    return {at, 1, kReplacementCharacter, true};  // a trail byte, C0, C1 (always overlong) or F5-FF
  }
  std::size_t length = 1;
  for (; length <= needed; ++length) {
    if (at + length >= s.size()) return {at, length, kReplacementCharacter, true};
    const auto trail = static_cast<unsigned char>(s[at + length]);
    // The offending byte is not part of the piece, so it is read again as a possible lead: E5 95
    // 41 gives a bad piece of two bytes, then the letter A.
    if (!InRange(trail, lower, upper)) return {at, length, kReplacementCharacter, true};
    // Each trail byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
    value = (value << 6) | (trail & 0x3F);
    // Only the first trail byte has a narrowed range; later ones may be anything from 0x80 to
    // 0xBF.
    lower = 0x80;
    upper = 0xBF;
  }
  return {at, length, value, false};
}

// Takes the shortest form that holds the value: U+00E9 becomes C3 A9.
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

}  // namespace vorntext
