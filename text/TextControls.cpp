/*
 * Classifies single bytes and code points by fixed ranges, with no state; below 0x80 the character
 * test relies on the byte test.
 */
#include "text/TextControls.h"

namespace vorntext {

bool IsControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

bool IsControlCharacter(char32_t c) {
  // The range check must precede the narrowing cast: U+010A cut to a byte would be 0x0A and pass
  // for a line feed.
  return (c < 0x80 && IsControlByte(static_cast<unsigned char>(c))) || (c >= 0x80 && c <= 0x9F);
}

bool BlankByDesign(char32_t c) {
  return c == 0x00A0 || c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x1680 ||
         c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || c == 0x2800 || c == 0x3000 || c == 0x3164 ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

}  // namespace vorntext
