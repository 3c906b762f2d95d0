#include "outline/TextEncoding.h"

#include <cstring>
#include <vector>

#include <NCollection_UtfIterator.hxx>
#include <Resource_Unicode.hxx>
#include <TCollection_ExtendedString.hxx>

#include "job/TextControls.h"
#include "job/Utf8InputFlag.h"

namespace vorntext {
namespace {

// Bytes in the sequence that starts with lead byte b, as NCollection_UtfIterator reads
// UTF-8 (the classic table: C0..DF two, E0..EF three, F0..F7 four, F8..FB five, FC..FF six).
std::size_t Utf8SequenceLength(unsigned char b) {
  if (b < 0xC0) return 1;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF8) return 4;
  if (b < 0xFC) return 5;
  return 6;
}

// Resource_Unicode's GB decoding takes every byte of 0x80 or above together with the next.
std::size_t GbSequenceLength(unsigned char b) { return b < 0x80 ? 1 : 2; }

}  // namespace

std::string CompleteSequences(const std::string& bytes, bool utf8) {
  const std::size_t n = std::strlen(bytes.c_str());
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = utf8 ? Utf8SequenceLength(lead) : GbSequenceLength(lead);
    if (i + length > n) break;
    i += length;
  }
  return bytes.substr(0, i);
}

NCollection_UtfString<char> JobTextToUtf8(const std::string& bytes) {
  const std::string visible = WithoutControlBytes(bytes.substr(0, std::strlen(bytes.c_str())));
  const std::string complete = CompleteSequences(visible, Utf8InputFlag);
  if (Utf8InputFlag) return NCollection_UtfString<char>(complete.c_str());

  TCollection_ExtendedString wide;
  Resource_Unicode::ConvertGBToUnicode(complete.c_str(), wide);
  std::vector<char> buffer(static_cast<std::size_t>(wide.LengthOfCString()) + 1);
  Standard_PCharacter out = buffer.data();
  wide.ToUTF8CString(out);
  return NCollection_UtfString<char>(buffer.data());
}

}  // namespace vorntext
