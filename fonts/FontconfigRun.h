// FontconfigRun: the run's own fontconfig configuration, loaded once and kept to the
// end (fontconfig's process-wide one is never freed): the configuration is parsed, its
// font folders are checked for files that would stop the scan (FontFolders.h), and only
// then are the fonts listed, from fontconfig's caches where they are current. Its
// messages are logged (FontconfigMessages.h).
#pragma once

#include <fontconfig/fontconfig.h>

namespace vorntext {

// The kernel's font manager's default font folders on Linux, which it reads besides
// fontconfig's.
inline constexpr const char* kManagerDefaultFolders[] = {"/system/fonts", "/usr/share/fonts",
                                                         "/usr/local/share/fonts"};

// The configuration leaves out the entries of the font folders that would stop the
// scan (FontFolders.h). Null when fontconfig could not load it, or when more than a
// thousand such entries stand in the folders.
FcConfig* RunFontconfig();

}  // namespace vorntext
