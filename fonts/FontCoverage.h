// What the installed fonts do for a job: whether its font name is installed, and which
// characters of a text no installed font has.
//
// The kernel matches a font name among the installed families, case aside; a name it
// does not find gets an installed font of its choice (its aliases, then a sans-serif
// family). A character that the font lacks comes from the fallback font of the
// character's script (SystemFonts.h); a character that neither has is built as the
// font's missing-glyph box. Both are reported as warnings by the caller, in place of
// the kernel's own messages (KernelMessages.h), and change nothing in the macro.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <StdPrs_BRepFont.hxx>

#include "fonts/FontLookups.h"

namespace vorntext {

// When the name is not installed: the family the kernel's font manager uses in its
// place, empty when no font is installed at all; none when the name is installed.
std::optional<std::string> FontStandIn(const std::string& fontName);

// The drawn characters (TextOutline::drawnCharacters), in order and each once, that
// neither the glyph font nor the fallback font of their script has.
std::vector<std::uint32_t> MissingCharacters(const StdPrs_BRepFont& font, const std::vector<std::uint32_t>& drawn,
                                             FontLookups& lookups);

// "U+13000", "U+00E9": at least four hexadecimal digits.
std::string CodePointName(std::uint32_t character);

}  // namespace vorntext
