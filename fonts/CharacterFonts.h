// CharacterFonts: the installed font that the system's own fallback draws a character
// with when the job's font and the kernel's fallback font of its script both lack it
// (CJK punctuation and full-width forms in a Latin font, a rare symbol in a CJK font).
// Linux: fontconfig's best match for the character in Simplified Chinese, the language
// of the jobs. Windows: DirectWrite's system font fallback for the character, or the
// system's font links where that is missing.
//
// Only faces that truly have the character are named: the system's matchers always
// answer with some font. A private-use character (U+E000 to U+F8FF, planes 15 and 16)
// means something only in the font the job names, and never comes from another: no
// face is named for it. Answers are kept for the run (FontLookups.h).
#pragma once

#include <vector>

#include "fonts/FontIndex.h"
#include "fonts/FontLookups.h"

namespace vorntext {

bool IsPrivateUse(char32_t character);

// The faces that have the character, the system's choice first, then the others in
// the system's order of preference (fontconfig's sorted list; DirectWrite's families).
std::vector<FontFileFace> FontFacesWithCharacter(char32_t character, FontLookups& lookups);

// The system's own answer, asked anew (CharacterFontsFontconfig.cpp,
// CharacterFontsWindows.cpp), which FontFacesWithCharacter keeps for the run; on Windows
// a collection's Simplified Chinese face first (SimplifiedChineseFaces.h), as
// fontconfig's answer in Simplified Chinese has it.
std::vector<FontFileFace> SystemFacesWithCharacter(char32_t character, FontLookups& lookups);

}  // namespace vorntext
