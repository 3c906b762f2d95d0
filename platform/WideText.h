// Windows only, inside platform/: UTF-8 text to the UTF-16 the system's wide calls
// take, and back. A path gets the long-path prefix (\\?\, \\?\UNC\) when it is too long
// for the classic calls (260 characters), so that a deep work folder works too.
#pragma once

#ifdef _WIN32

#include <string>

namespace vorntext {

std::wstring WideText(const std::string& utf8);
std::string Utf8Text(const std::wstring& wide);
std::wstring WidePath(const std::string& utf8Path);

}  // namespace vorntext

#endif
