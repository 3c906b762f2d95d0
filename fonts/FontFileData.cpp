#include "fonts/FontFileData.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <filesystem>
#include <memory>
#include <new>

#include <Font_FTFont.hxx>
#include <NCollection_String.hxx>
#include <Precision.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/Platform.h"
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

void FaceDone::operator()(FT_Face face) const { FT_Done_Face(face); }
void LibraryDone::operator()(FT_Library library) const { FT_Done_FreeType(library); }

std::optional<FreeTypeFace> OpenFreeTypeFace(const std::string& path, long faceIndex, FontLookups& lookups) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return std::nullopt;
  FreeTypeFace opened;
  opened.library.reset(rawLibrary);
  FT_Face rawFace = nullptr;
  if (KernelOpensPath(path)) {
    if (FT_New_Face(opened.library.get(), path.c_str(), faceIndex, &rawFace) != 0) return std::nullopt;
  } else {
    const Handle(NCollection_Buffer) bytes = FontFileBytes(path, lookups);
    if (bytes.IsNull() || FT_New_Memory_Face(opened.library.get(), bytes->Data(),
                                             static_cast<FT_Long>(bytes->Size()), faceIndex, &rawFace) != 0) {
      return std::nullopt;
    }
  }
  opened.face.reset(rawFace);
  return opened;
}

bool KernelOpensPath(const std::string& path) { return NarrowCallsOpenPath(path); }

Handle(NCollection_Buffer) FontFileBytes(const std::string& path, FontLookups& lookups) {
  const auto found = lookups.fileBytes.find(path);
  if (found != lookups.fileBytes.end()) return found->second;
  std::string bytes;
  Handle(NCollection_Buffer) buffer;
  if (ReadRegularFile(path, kMaxFontFileBytes, bytes).Done() && !bytes.empty()) {
    buffer = new NCollection_Buffer(NCollection_BaseAllocator::CommonBaseAllocator(), bytes.size());
    std::memcpy(buffer->ChangeData(), bytes.data(), bytes.size());
  }
  return lookups.fileBytes.emplace(path, buffer).first->second;
}

void RaiseIfOutOfMemory(const std::string& path, long faceIndex) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::bad_alloc();
  const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> owned(library, FT_Done_FreeType);
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Face(library, path.c_str(), faceIndex, &face);
  if (face) FT_Done_Face(face);
  if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
  std::error_code missing;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path), missing);
  // Out of memory, FreeType may say only that it cannot open the file (its mapping
  // failed) or that no driver knows it (each ran out while reading it).
  if (error != FT_Err_Ok && !missing && size > 0 && size <= kMaxFontFileBytes) {
    const std::unique_ptr<char[]> room(new char[size]);  // std::bad_alloc where there is none
    static_cast<volatile char*>(room.get())[size - 1] = 0;  // so that the allocation is made
  }
}

bool InitGlyphFontFromFile(StdPrs_BRepFont& font, const std::string& path, long faceIndex, double fontSize,
                           FontLookups& lookups) {
  const auto face = static_cast<Standard_Integer>(faceIndex);
  if (KernelOpensPath(path)) {
    if (font.Init(NCollection_String(path.c_str()), fontSize, face)) return true;
    // The kernel's own bound: a smaller size sets no font up, and is no lack of memory.
    if (fontSize > Precision::Confusion() * 100.0) RaiseIfOutOfMemory(path, faceIndex);
    return false;
  }
  const Handle(NCollection_Buffer) bytes = FontFileBytes(path, lookups);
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
