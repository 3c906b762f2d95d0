// ReadFileBytes: a whole file as bytes, read in binary mode (no line-end translation).
// Returns an empty string on success, else the system's reason ("No such file or
// directory", "Is a directory", ...). The job reader, the preview and the tools read
// files through it.
#pragma once

#include <string>

namespace vorntext {

std::string ReadFileBytes(const std::string& path, std::string& bytes);

}  // namespace vorntext
