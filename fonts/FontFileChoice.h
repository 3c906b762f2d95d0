// FontFileChoice: the font file that the kernel's font manager would set a job's font
// up from, told without the manager, so that a run whose font is installed opens that
// one file and not every installed one.
//
// The manager finds a font name among its registered names (FaceRegistration.h), case
// aside, and sets up the face registered there for the regular aspect. The system's
// font index (FontIndex.h) names the candidate files, those of the family of that name
// and of every family whose name with style words makes it; each is read as the manager
// reads it, and the choice is made only where it is certain: the index is complete, exactly
// one face is registered under the name for the regular aspect, and it is neither a
// variable font's nor one of the single-stroke fonts that the manager sets up in their
// own way, and no file that the manager reads but the index does not list (a hidden
// file) has a face registered under the name. Anything else (a name not installed, an
// alias, two copies of one family, a family "Gamma Wide" beside a family "Gamma" styled
// "Wide", a family without a regular face) is left to the manager's own choice. In a
// run that does without the manager (FontFolders.h), the index's choice is the only
// one: the first regular face registered under the name, whatever else the folders hold.
#pragma once

#include <optional>
#include <string>

#include "fonts/FontIndex.h"
#include "fonts/FontLookups.h"

namespace vorntext {

// The face, asked of the index once per name and run; none when the manager must choose.
std::optional<FontFileFace> RegularFaceFileOf(const std::string& fontName, FontLookups& lookups);

}  // namespace vorntext
