// FontNames: the name under which the kernel's font manager has the family that a
// job's font line names, in any of the names the system's font index knows the family
// by.
//
// The manager knows a family by one name only: FreeType's family name with the words of
// the style that are no aspect (FaceRegistration.h), so neither the Chinese name that a
// Chinese PC's font menus show (文泉驿微米黑, 宋体) nor the family name of a family
// whose every face has a style of its own ("cmr10", style "LyX": "cmr10 lyx") finds it.
// The system's font index lists a family under all its names, in every language
// (fontconfig's family names; DirectWrite's localized family names): a name that the
// index finds and the manager does not have is turned into the manager's name of that
// family's regular face (else of its first face), so the job builds as if it had named
// that. A name the manager has, or the index does not know, is kept as it is.
#pragma once

#include <string>

#include "fonts/FontLookups.h"

namespace vorntext {

// name and answer in UTF-8; asked of the index once per name and run.
std::string KernelFontName(const std::string& name, FontLookups& lookups);

}  // namespace vorntext
