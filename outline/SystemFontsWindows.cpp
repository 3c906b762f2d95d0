// PrepareSystemFonts on Windows. The kernel's font manager reads the fonts installed
// for all users (HKLM's Fonts key, files in the Windows fonts folder), and its own
// fallback candidates (SimSun, Malgun Gothic, ...) come with Windows, so no fallback
// family is added. What it does not read are the fonts a user installed for
// themselves (Windows 10 1809 and later): HKCU's Fonts key lists them, with full paths
// (or names in the user's own fonts folder). They are registered here, so that a job
// naming such a font gets it. The only place that reads the registry.
#include "outline/SystemFonts.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include <Font_FontMgr.hxx>
#include <NCollection_Sequence.hxx>
#include <TCollection_AsciiString.hxx>
#include <spdlog/spdlog.h>

namespace vorntext {
namespace {

constexpr const char* kFontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// A value without a folder names a file in the user's own fonts folder.
std::string FontFilePath(const std::string& value) {
  if (value.find('\\') != std::string::npos || value.find('/') != std::string::npos) return value;
  const char* localAppData = std::getenv("LOCALAPPDATA");
  if (!localAppData) return value;
  return std::string(localAppData) + "\\Microsoft\\Windows\\Fonts\\" + value;
}

void RegisterUserFonts() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  const Handle(Font_FontMgr) fonts = Font_FontMgr::GetInstance();
  char name[512];
  char data[2048];
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof name;
    DWORD dataSize = sizeof data - 1;
    DWORD type = 0;
    const LONG result = RegEnumValueA(key, index, name, &nameSize, nullptr, &type,
                                      reinterpret_cast<LPBYTE>(data), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    data[dataSize] = '\0';
    std::string value = data;
    if (type == REG_EXPAND_SZ) {
      char expanded[2048];
      const DWORD length = ExpandEnvironmentStringsA(data, expanded, sizeof expanded);
      if (length > 0 && length <= sizeof expanded) value = expanded;
    }
    const std::string path = FontFilePath(value);
    NCollection_Sequence<Handle(Font_SystemFont)> found;
    if (fonts->CheckFont(found, TCollection_AsciiString(path.c_str())) && fonts->RegisterFonts(found, false)) {
      spdlog::debug("font of the user registered: {}", path);
    }
  }
  RegCloseKey(key);
}

}  // namespace

void PrepareSystemFonts() {
  static const bool prepared = (RegisterUserFonts(), true);
  (void)prepared;
}

}  // namespace vorntext
