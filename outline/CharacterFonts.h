// CharacterFonts: the installed font that the system's own fallback draws a character
// with when the job's font and the kernel's fallback font of its script both lack it
// (CJK punctuation and full-width forms in a Latin font, a rare symbol in a CJK font).
// Linux: fontconfig's best match for the character in Simplified Chinese, the language
// of the jobs. Windows: DirectWrite's system font fallback for the character, or the
// system's font links where that is missing.
//
// Only a face that truly has the character is named: the system's matchers always
// answer with some font. Answers are kept for the run.
#pragma once

#include <optional>

#include "outline/FontIndex.h"

namespace vorntext {

std::optional<FontFileFace> FontFaceWithCharacter(char32_t character);

}  // namespace vorntext
