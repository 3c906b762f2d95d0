// FontFolders: whether reading the installed fonts could wait for ever. fontconfig's
// scan and the kernel's font manager open every file of every font folder (the
// manager hidden ones too) with a plain open(), which waits without end on a FIFO and
// reads without end from some devices: one such file in a user's ~/.fonts would stop
// every run. So before any font is read, the folders that either reads (fontconfig's
// configured folders, loaded without their fonts, and the manager's default folders)
// are walked, never opening a file, following links as fontconfig does, and the entries
// that are neither a regular file nor a folder, or links into the system's devices or
// back to a folder above them, are found. fontconfig is then told to leave them out
// (and the folders that hold them, whose other entries it is given one by one),
// and the manager, which reads every file of its folders whatever it is told, is not
// used in that run: a job's font comes from the file fontconfig lists for its name,
// and the characters it lacks from the files fontconfig lists for them; a name that
// fontconfig does not know builds nothing. Every text is told which entry was left
// out. On Windows fonts come from the registry's lists and no folder is walked.
#pragma once

#include <optional>
#include <string>

namespace vorntext {

// The first such entry (its path, UTF-8); none when reading the fonts cannot block.
// Walked once per run.
std::optional<std::string> FontFileThatBlocks();

}  // namespace vorntext
