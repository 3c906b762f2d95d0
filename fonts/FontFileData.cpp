#include "fonts/FontFileData.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <Font_FTFont.hxx>
#include <NCollection_String.hxx>
#include <Precision.hxx>

#include "platform/RegularFile.h"

namespace vorntext {
namespace {

// Font files larger than this are none that a PC installs (the largest CJK
// collections are about 60 MB).
constexpr std::size_t kMaxFontFileBytes = std::size_t{256} << 20;

// StdPrs_BRepFont sets its FreeType font up at 72 points and 4800 dpi whatever the
// size asked, and scales the outlines; a font from memory must be set up alike.
constexpr unsigned int kGlyphFontPoints = 72;
constexpr unsigned int kGlyphFontResolution = 4800;

}  // namespace

bool KernelOpensPath(const std::string& path) {
#ifdef _WIN32
  return std::all_of(path.begin(), path.end(), [](char c) { return (c & 0x80) == 0; });
#else
  (void)path;
  return true;
#endif
}

Handle(NCollection_Buffer) FontFileBytes(const std::string& path) {
  static std::map<std::string, Handle(NCollection_Buffer)> files;
  const auto found = files.find(path);
  if (found != files.end()) return found->second;
  std::string bytes;
  Handle(NCollection_Buffer) buffer;
  if (ReadRegularFile(path, kMaxFontFileBytes, bytes).empty() && !bytes.empty()) {
    buffer = new NCollection_Buffer(NCollection_BaseAllocator::CommonBaseAllocator(), bytes.size());
    std::memcpy(buffer->ChangeData(), bytes.data(), bytes.size());
  }
  return files.emplace(path, buffer).first->second;
}

bool InitGlyphFontFromFile(StdPrs_BRepFont& font, const std::string& path, long faceIndex, double fontSize) {
  const auto face = static_cast<Standard_Integer>(faceIndex);
  if (KernelOpensPath(path)) return font.Init(NCollection_String(path.c_str()), fontSize, face);
  const Handle(NCollection_Buffer) bytes = FontFileBytes(path);
  // The kernel's own bound: a smaller size sets no font up.
  if (bytes.IsNull() || fontSize <= Precision::Confusion() * 100.0) return false;
  // Init with no file sets the font's scale for the size (and fails to open nothing);
  // the FreeType font is then set up from memory as Init would have set it up.
  font.Init(NCollection_String(""), fontSize, face);
  return !font.FTFont().IsNull() &&
         font.FTFont()->Init(bytes, TCollection_AsciiString(path.c_str()),
                             Font_FTFontParams(kGlyphFontPoints, kGlyphFontResolution), face);
}

}  // namespace vorntext
