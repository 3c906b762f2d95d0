/*
 * Finds control bytes and overwrites each with one space, so the text's length and byte offsets
 * stay the same.
 */
#include "text/TextControls.h"

namespace vorntext {

bool IsControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

std::string ControlBytesAsSpaces(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (IsControlByte(static_cast<unsigned char>(c))) c = ' ';
  }
  return shown;
}

}  // namespace vorntext
