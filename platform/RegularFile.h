// ReadRegularFile reads a whole file as bytes (binary, no line-end translation), but
// only a regular file: it opens without blocking and refuses anything else (a FIFO, a
// device, a folder), so that no reader waits for a writer that never comes and no
// endless device is read. A file above maxBytes is refused unread.
//
// Each returns a SystemResult: done, or the reason in words ("No such file or
// directory", "a FIFO, not a regular file", "larger than 67108864 bytes").
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/SystemResult.h"

namespace vorntext {

SystemResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The same for a file of a user's work folder, read with no more rights than the
// folder's owner has: where the process is not the folder's owner (root in a user's
// folder), a file the owner may not read (a link they made to a file of root's) is
// refused, "Permission denied: the folder's owner may not read it", and none of its
// bytes reach the caller. On Windows, where a folder's owner does not decide who reads
// its files, the same as ReadRegularFile.
SystemResult ReadFolderOwnersFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The same file opened to be read piece by piece (binary), with the same checks: for a
// reader that keeps only what it needs of a file of any size.
using OpenFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
SystemResult OpenRegularFile(const std::string& path, OpenFile& file);

}  // namespace vorntext
