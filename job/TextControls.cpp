/*
 * Finds control bytes in a text and either drops them or blanks them; tabs and bytes from 0x80 up
 * are kept.
 */
#include "job/TextControls.h"

namespace vorntext {

bool IsControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

std::string WithoutControlBytes(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    if (!IsControlByte(static_cast<unsigned char>(c))) kept += c;
  }
  return kept;
}

// One space per control byte keeps the length and offsets unchanged.
std::string ControlBytesAsSpaces(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (IsControlByte(static_cast<unsigned char>(c))) c = ' ';
  }
  return shown;
}

}  // namespace vorntext
