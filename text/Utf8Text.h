// UTF-8 as the Unicode standard defines it (table 3-7, well-formed byte sequences):
// a text cut into its characters, and a sequence that is not well formed cut into
// maximal subparts, each one bad piece (the standard's and the web decoders' count of
// U+FFFD). Overlong forms, surrogates and code points past U+10FFFF are bad. Used for
// job texts with the byte-order mark and for whatever the console shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorntext {

// One character of a text, or one bad sequence (character U+FFFD, bad set), with the
// bytes it was read from: offset (0-based) and length.
struct TextPiece {
  std::size_t offset = 0;
  std::size_t length = 0;
  char32_t character = 0;
  bool bad = false;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The piece that starts at byte `at` of s (at < s.size()).
TextPiece NextUtf8Piece(std::string_view s, std::size_t at);

// The UTF-8 bytes of one code point (which must be a Unicode scalar value).
std::string Utf8Of(char32_t character);

}  // namespace vorntext
