// PrepareSystemFonts on Windows. The kernel's font manager reads the fonts installed
// for all users (HKLM's Fonts key, files in the Windows fonts folder), and its own
// fallback candidates (SimSun, Malgun Gothic, ...) come with Windows, so no fallback
// family is added. What it does not read are the fonts a user installed for
// themselves (platform/WindowsFontIndex.h); they are registered here, so that a job naming
// such a font gets it. And where SimSun is missing, the manager's last Chinese candidate
// is Noto Sans CJK JP, the Japanese face of a collection whose Simplified Chinese face
// it never names: that face goes before it (SimplifiedChineseFaces.h).
#include "fonts/SystemFonts.h"

#include <optional>

#include <Font_FontMgr.hxx>
#include <NCollection_Sequence.hxx>
#include <TCollection_AsciiString.hxx>
#include <spdlog/spdlog.h>

#include "fonts/FaceRegistration.h"
#include "fonts/SimplifiedChineseFaces.h"
#include "fonts/FontFileData.h"
#include "platform/WindowsFontIndex.h"

namespace vorntext {
namespace {

void RegisterUserFonts() {
  const Handle(Font_FontMgr) fonts = Font_FontMgr::GetInstance();
  FontLookups read;  // the set-up's own: it belongs to the process, not to a run
  for (const std::string& path : UserFontFiles()) {
    if (KernelOpensPath(path)) {
      // The kernel takes file names as UTF-8.
      NCollection_Sequence<Handle(Font_SystemFont)> found;
      if (fonts->CheckFont(found, TCollection_AsciiString(path.c_str())) && fonts->RegisterFonts(found, false)) {
        spdlog::debug("font of the user registered: {}", path);
      }
      continue;
    }
    // The manager's own check opens the file by its path, which fails beyond ASCII: its
    // first face is registered as the manager registers it, and set up from memory.
    const std::optional<FaceRegistration> registration = ReadFaceRegistration(path, 0, read);
    if (!registration) continue;
    if (RegisterFace(*fonts, path, 0, *registration)) spdlog::debug("font of the user registered: {}", path);
  }
}

}  // namespace

void PrepareSystemFonts() {
  static const bool prepared =
      (RegisterUserFonts(), PutSimplifiedChineseBeforeJapanese(*Font_FontMgr::GetInstance()), true);
  (void)prepared;
}

}  // namespace vorntext
