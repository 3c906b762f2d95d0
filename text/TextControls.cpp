#include "text/TextControls.h"

namespace vorntext {

bool IsControlByte(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

bool IsControlCharacter(char32_t c) {
  return (c < 0x80 && IsControlByte(static_cast<unsigned char>(c))) || (c >= 0x80 && c <= 0x9F);
}

}  // namespace vorntext
