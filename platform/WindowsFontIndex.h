// Windows' own lists of installed font files, asked without opening any font file:
// DirectWrite's system font collection (kept by the Windows font cache service) and
// the registry's list of the fonts installed for all users. Paths are UTF-8. Both are
// empty on POSIX systems, where fontconfig is the index.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorntext {

struct IndexedFontFace {
  std::string path;
  long faceIndex = 0;
};

// The faces of the family that DirectWrite's system collection finds by the name (any
// of the family's names, case aside), each file and face once; an empty list when it
// has no such family, none when DirectWrite could not be asked.
std::optional<std::vector<IndexedFontFace>> DirectWriteFacesOfFamily(const std::string& family);

// The files that the kernel's font manager reads on Windows: the values of HKEY_LOCAL_
// MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts with a font file's
// extension, a bare file name taken to be in the Windows fonts folder. The manager
// reads them with the registry's ANSI calls into 256-byte buffers, so only values it
// can open that way are listed (ASCII paths shorter than 256 bytes).
std::vector<std::string> MachineFontFilesTheKernelReads();

}  // namespace vorntext
