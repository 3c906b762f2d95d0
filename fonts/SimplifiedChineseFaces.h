// SimplifiedChineseFaces: among the faces of one font file that draw a character, the
// face made for Simplified Chinese first. A CJK collection (Noto Sans CJK's .ttc) holds
// one face per region, each with the same character map and its region's own glyph
// forms (骨 直 角 differ between them). Windows' lists name them in the file's order,
// Japanese first, where fontconfig, asked in Simplified Chinese, takes the SC face. A
// face is made for Simplified Chinese when its name table names it in Chinese (PRC)
// (Windows language 0x0804), as DirectWrite's localized family names show it.
#pragma once

#include <vector>

#include <Font_FontMgr.hxx>

#include "fonts/FontIndex.h"
#include "fonts/FontLookups.h"

namespace vorntext {

// faces with the faces of each file that holds several of them reordered in their own
// places: those made for Simplified Chinese first, each group in its order. Faces of
// other files keep their places; only such files are opened.
std::vector<FontFileFace> SimplifiedChineseFacesFirst(std::vector<FontFileFace> faces, FontLookups& lookups);

// The font manager's own candidates for Chinese end with Noto Sans CJK JP, the Japanese
// face of a collection whose Simplified Chinese face they never name: "noto sans cjk
// sc" goes just before it. Where SimSun is missing on Windows, Chinese then comes in
// its Simplified forms.
void PutSimplifiedChineseBeforeJapanese(Font_FontMgr& fonts);

}  // namespace vorntext
