// PrepareSystemFonts: what the kernel's font manager needs to know of this system's
// fonts before the first glyph font is set up. Runs once per process; later calls do
// nothing.
//
// The kernel takes a character that the job's font lacks from the fallback font of the
// character's script (aliases "cjk", "korean", "arabic"). Its built-in candidates are
// the families that Windows, macOS and Android install; on Linux none of them need be
// there. So on Linux the system's font configuration (fontconfig) is asked, for each
// of those scripts, which installed family covers it best (for Chinese, in Simplified
// Chinese), and that family heads the script's alias, before the kernel's own
// candidates, which may be installed in other languages' forms (Noto Sans CJK JP). A
// family is added only when its character set holds the script's representative
// character: fontconfig always answers with some font. On Windows the kernel's own candidates are installed with
// the system; there the fonts a user installed for themselves are registered instead,
// which the kernel does not look for.
#pragma once

namespace vorntext {

void PrepareSystemFonts();

}  // namespace vorntext
