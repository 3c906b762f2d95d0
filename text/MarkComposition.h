// MarkComposition: a base and a combining mark written as two characters (e + U+0301,
// as text copied from a web page or a PDF often is) joined into the one character
// Unicode says they are canonically equal to (é), where the font has that character:
// its own glyph, with the accent where the font's designer put it. A font may have the
// mark but no way to set it on the base (a CJK font's spacing accent stands beside the
// e), so the joined character wins whenever the font has it, as HarfBuzz's own
// normalisation decides. A mark with no such character stays a mark, for the font's
// positioning to set on its base; nothing else is joined or split: no decomposition,
// no compatibility forms (full-width letters, ligature characters), no Hangul jamo, no
// ligatures.
//
// The joining is Unicode's canonical composition (HarfBuzz's tables of it): a base's
// marks in canonical order, each joined onto the base unless a mark of the same or a
// higher combining class stays before it; any character of class 0 (CGJ, which is
// written to keep marks apart) starts a new base. A base whose marks join nothing keeps
// them as they were written.
#pragma once

#include <functional>
#include <string>

namespace vorntext {

// utf8 with each base-and-mark pair whose joined character `has` holds written as that
// character; utf8 itself where there is none.
std::string ComposeMarksWhereTheFontHas(const std::string& utf8, const std::function<bool(char32_t)>& has);

}  // namespace vorntext
