// FontLookups: what a run has learned about the installed fonts, kept for the rest of
// the run so that each question goes to the system, or each file is read, once. It
// travels with the run's glyph fonts (GlyphFontCache.h) and is passed to every
// function that asks; no answer outlives the run. Whether an answer came from here or
// anew never changes the macro.
//
// The system's font set-up itself (fontconfig's configuration, the kernel's font
// manager and the fonts registered with it, SystemFonts.h) belongs to the process, as
// the manager does, and is made once per process.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Font_FTFont.hxx>
#include <Font_UnicodeSubset.hxx>
#include <NCollection_Buffer.hxx>

#include "fonts/FontIndex.h"

namespace vorntext {

struct FontLookups {
  // The faces that have a character, in the system's order (CharacterFonts.h).
  std::map<char32_t, std::vector<FontFileFace>> facesWithCharacter;
  // The kernel's fallback face of a script, null where it has none (FontCoverage.h).
  std::map<Font_UnicodeSubset, Handle(Font_FTFont)> fallbackFaces;
  // The file a font name is set up from, none where the manager chooses
  // (FontFileChoice.h).
  std::map<std::string, std::optional<FontFileFace>> regularFaceFiles;
  // The manager's name for a job's font name (FontNames.h).
  std::map<std::string, std::string> kernelNames;
  // Whole font files read by the program, null where unreadable (FontFileData.h).
  std::map<std::string, Handle(NCollection_Buffer)> fileBytes;
  // Whether a face (file, index) is named in Chinese (PRC) (SimplifiedChineseFaces.h).
  std::map<std::pair<std::string, long>, bool> namedInSimplifiedChinese;
};

}  // namespace vorntext
