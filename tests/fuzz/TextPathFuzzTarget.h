// The text path's fuzz target: any bytes as one job text, built into a whole macro in
// memory, in both encodings, in both bundled fonts, at a few heights, as a single text
// and as the middle item of a batch of three. The first byte chooses encoding, font
// and height; the rest, up to a line feed, is the text (a job line holds no line feed).
//
// A crash, a sanitizer report or an exception is a finding, and so is a macro that the
// preview's checks fault: a line without CR LF, a number not in six decimals, a loop
// that is no polygon PDMS can extrude, a frame out of order; and a text whose decoding
// leaves a byte unaccounted for (a character dropped after a bad byte), or a batch in
// which the plain texts around the fuzzed one were not built.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorntext {

void FuzzTextPath(const std::uint8_t* data, std::size_t size);

}  // namespace vorntext
