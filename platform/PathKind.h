// What a path names, as the system says: nothing, a folder, or something else (a
// file, a device). Links are followed. UTF-8 paths, the wide calls on Windows.
#pragma once

#include <string>

namespace vorntext {

enum class PathKind { kNothing, kFolder, kOther };

PathKind KindOfPath(const std::string& path);

}  // namespace vorntext
