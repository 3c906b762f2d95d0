// FontFileData: how a font file reaches the kernel. FreeType opens a file by its path
// with the C library's fopen, which on Windows reads the path in the ANSI code page, not
// as UTF-8: a font under C:\users\张工\ or C:\café-fonts\ does not open there. Such a
// file is read by the program (platform/RegularFile.h, the system's wide calls), once per
// run, and handed to the kernel in memory; any other path goes to the kernel as it is.
// Both give the same face, glyph for glyph.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <NCollection_Buffer.hxx>
#include <StdPrs_BRepFont.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/FontLookups.h"

namespace vorntext {

// Whether the kernel opens the file by this path (UTF-8).
bool KernelOpensPath(const std::string& path);

// The whole file, kept in lookups for the run; null when it cannot be read.
Handle(NCollection_Buffer) FontFileBytes(const std::string& path, FontLookups& lookups);

// One face of a file opened with FreeType on a library of its own, by path or from the
// bytes kept in lookups, as the kernel would open it; the face goes before its library.
struct FaceDone {
  void operator()(FT_Face face) const;
};
struct LibraryDone {
  void operator()(FT_Library library) const;
};
struct FreeTypeFace {
  std::unique_ptr<FT_LibraryRec_, LibraryDone> library;
  std::unique_ptr<FT_FaceRec_, FaceDone> face;
};
// None when FreeType cannot open the face.
std::optional<FreeTypeFace> OpenFreeTypeFace(const std::string& path, long faceIndex, FontLookups& lookups);

// StdPrs_BRepFont::Init for one face of a file, by path or from memory. False when the
// face cannot be set up (a damaged file, one gone since it was listed); std::bad_alloc
// when it cannot for lack of memory (RaiseIfOutOfMemory).
bool InitGlyphFontFromFile(StdPrs_BRepFont& font, const std::string& path, long faceIndex, double fontSize,
                           FontLookups& lookups);

// After a listed font file failed to load: std::bad_alloc where the reason is a lack of
// memory, so that the text or the run ends "out of memory" rather than going on with
// another font or a box. FreeType says so itself, or fails otherwise (it cannot open
// the file when its mapping fails, knows no format when its drivers run out): then a
// buffer of the file's size is tried.
void RaiseIfOutOfMemory(const std::string& path, long faceIndex);

}  // namespace vorntext
