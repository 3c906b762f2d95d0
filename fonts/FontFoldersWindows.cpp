// FontFileThatBlocks on Windows: the fonts are the registry's lists (SystemFonts.h), no
// folder is scanned file by file.
#include "fonts/FontFolders.h"

namespace vorntext {

std::optional<std::string> FontFileThatBlocks() { return std::nullopt; }

}  // namespace vorntext
