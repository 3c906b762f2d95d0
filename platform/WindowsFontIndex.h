// Windows' own lists of installed font files, asked without opening any font file:
// DirectWrite's system font collection (kept by the Windows font cache service), and
// the registry's lists of the fonts installed for all users and of those a user
// installed for themselves (Windows 10 1809 and later). Paths are UTF-8. Windows only:
// on POSIX systems fontconfig knows every font.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FontFileFace.h"

namespace vorntext {

// The faces of the family that DirectWrite's system collection finds by the name (any
// of the family's names, case aside), each file and face once; an empty list when it
// has no such family, none when DirectWrite could not be asked.
std::optional<std::vector<FontFileFace>> DirectWriteFacesOfFamily(const std::string& family);

// The faces that Windows draws a character with when a font lacks it: DirectWrite's
// system font fallback for the character in Simplified Chinese (Windows 8.1 and later)
// first, then the regular font of each family of the system collection that has it,
// as the system's font links would, in the order of their files' paths (the
// collection's own order follows the order of registration); empty when no
// installed font has it or DirectWrite could not be asked.
std::vector<FontFileFace> DirectWriteFacesWithCharacter(char32_t character);

// The files that the kernel's font manager reads on Windows: the values of HKEY_LOCAL_
// MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts with a font file's
// extension, a bare file name taken to be in the Windows fonts folder. The manager
// reads them with the registry's ANSI calls into 256-byte buffers, so only values it
// can open that way are listed (ASCII paths shorter than 256 bytes).
std::vector<std::string> MachineFontFilesTheKernelReads();

// The font files a user installed for themselves: the values of the same key under
// HKEY_CURRENT_USER, full paths or names in the user's own fonts folder (the
// Microsoft\Windows\Fonts folder in %LOCALAPPDATA%).
std::vector<std::string> UserFontFiles();

}  // namespace vorntext
