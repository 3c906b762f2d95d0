// The bits of a double, for keys that must tell every value apart as it is held:
// 0.0 from -0.0, and two sizes a last bit apart, which compare as they are but build
// different glyphs.
#pragma once

#include <cstdint>
#include <cstring>

namespace vorntext {

inline std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace vorntext
