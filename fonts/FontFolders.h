// FontFolders: whether reading the installed fonts could wait for ever. fontconfig's
// scan and the kernel's font manager open every file of every font folder (the
// manager hidden ones too) with a plain open(), which waits without end on a FIFO and
// reads without end from some devices: one such file in a user's ~/.fonts would stop
// every run. So before any font is read, the folders that either reads (fontconfig's
// configured folders, loaded without their fonts, and the manager's default folders)
// are walked, never opening a file, and the first entry that is neither a regular file
// nor a folder is named. Fonts are then not read at all in that run: every text is
// told why and built as a text without a font. On Windows fonts come from the
// registry's lists and no folder is walked.
#pragma once

#include <optional>
#include <string>

namespace vorntext {

// The first such file (its path, UTF-8); none when reading the fonts cannot block.
// Walked once per run.
std::optional<std::string> FontFileThatBlocks();

}  // namespace vorntext
