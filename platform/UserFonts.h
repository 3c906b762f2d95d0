// The font files a user installed for themselves on Windows (10 1809 and later): the
// values of HKEY_CURRENT_USER\Software\Microsoft\Windows NT\CurrentVersion\Fonts, full
// paths or names in the user's own fonts folder (the Microsoft\Windows\Fonts folder
// in %LOCALAPPDATA%), as UTF-8 paths. Empty on POSIX systems, where fontconfig knows
// every font.
#pragma once

#include <string>
#include <vector>

namespace vorntext {

std::vector<std::string> UserFontFiles();

}  // namespace vorntext
