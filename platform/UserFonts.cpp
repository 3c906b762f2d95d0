// UserFonts.h: the registry's wide calls on Windows; nothing on POSIX systems.
#include "platform/UserFonts.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/Invocation.h"
#include "platform/WideText.h"
#endif

namespace vorntext {

#ifdef _WIN32

namespace {

constexpr const wchar_t* kFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// A value without a folder names a file in the user's own fonts folder.
std::string FontFilePath(const std::string& value) {
  if (value.find('\\') != std::string::npos || value.find('/') != std::string::npos) return value;
  const std::string localAppData = EnvironmentValue("LOCALAPPDATA");
  if (localAppData.empty()) return value;
  return localAppData + "\\Microsoft\\Windows\\Fonts\\" + value;
}

}  // namespace

// Each readable string value under HKEY_CURRENT_USER becomes one path, in the registry's order and
// without removing duplicates. A key that cannot be opened gives an empty list.
std::vector<std::string> UserFontFiles() {
  std::vector<std::string> files;
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return files;
  wchar_t name[512];
  wchar_t data[2048];
  for (DWORD index = 0;; ++index) {
    // RegEnumValueW overwrites both sizes, so they are set again on each turn. The name's is in
    // characters, the data's in bytes: 4096 less one wchar_t, 4094.
    DWORD nameSize = sizeof name / sizeof name[0];
    DWORD dataSize = sizeof data - sizeof data[0];
    DWORD type = 0;
    const LONG result =
        RegEnumValueW(key, index, name, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    // Registry strings may be stored without a terminator. A full read of 4094 bytes puts this one
    // at index 2047, the last element.
    data[dataSize / sizeof data[0]] = L'\0';
    std::wstring value = data;
    if (type == REG_EXPAND_SZ) {
      wchar_t expanded[2048];
      const DWORD length = ExpandEnvironmentStringsW(data, expanded, sizeof expanded / sizeof expanded[0]);
      // The length counts the terminator, so 2048 still fits. On failure or a longer result the
      // unexpanded text stays.
      if (length > 0 && length <= sizeof expanded / sizeof expanded[0]) value = expanded;
    }
    files.push_back(FontFilePath(Utf8Text(value)));
  }
  RegCloseKey(key);
  return files;
}

#else

std::vector<std::string> UserFontFiles() { return {}; }

#endif

}  // namespace vorntext
