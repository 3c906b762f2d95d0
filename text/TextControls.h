// Control characters in job texts: bytes below 0x20 other than TAB, and DEL (0x7F).
// They draw nothing, and a raw one in the macro or on the console could make PDMS or a
// terminal read what follows as something else (a bare CR ends a command line in
// PDMS). So they are dropped before glyph building, and shown as spaces wherever the
// text itself is written: the single text's echo line (text/TextEncoding.h's
// EchoSafeBytes) and every console line. A text
// made only of them is built as a blank text is. The bytes themselves are never
// changed: the empty-text test still sees them.
#pragma once

#include <string>

namespace vorntext {

bool IsControlByte(unsigned char byte);

// A control character: a control byte's (but the tab), or a C1 control (U+0080 to
// U+009F), which Unicode readers may take for a line break (U+0085) or the start of a
// terminal sequence (U+009B). It draws nothing.
bool IsControlCharacter(char32_t character);

// Whether a font's glyph for the character is blank by design: Unicode's spaces (Zs)
// and invisible format characters (Cf), the default-ignorable marks (CGJ, the
// variation selectors) and the fillers, which the layout draws as glyphs without
// outline. Any other drawable character without a face is a fault.
bool BlankByDesign(char32_t character);

}  // namespace vorntext
