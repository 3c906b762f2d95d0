// FontFileData: how a font file reaches the kernel. FreeType opens a file by its path
// with the C library's fopen, which on Windows reads the path in the ANSI code page, not
// as UTF-8: a font under C:\users\张工\ or C:\café-fonts\ does not open there. Such a
// file is read by the program (platform/RegularFile.h, the system's wide calls), once per
// run, and handed to the kernel in memory; any other path goes to the kernel as it is.
// Both give the same face, glyph for glyph.
#pragma once

#include <string>

#include <NCollection_Buffer.hxx>
#include <StdPrs_BRepFont.hxx>

namespace vorntext {

// Whether the kernel opens the file by this path (UTF-8).
bool KernelOpensPath(const std::string& path);

// The whole file, kept for the run; null when it cannot be read.
Handle(NCollection_Buffer) FontFileBytes(const std::string& path);

// StdPrs_BRepFont::Init for one face of a file, by path or from memory.
bool InitGlyphFontFromFile(StdPrs_BRepFont& font, const std::string& path, long faceIndex, double fontSize);

}  // namespace vorntext
