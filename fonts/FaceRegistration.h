// FaceRegistration: the name and aspect under which the kernel's font manager registers
// one face of a font file, read with FreeType as the manager reads it.
//
// The manager names a face by FreeType's family name followed by the words of its
// style name that are no aspect ("DejaVuSansCondensed.ttf" is "DejaVu Sans Condensed",
// regular), keys it by that name in lower case, and takes its aspect (regular, bold,
// italic, bold italic) from FreeType's style flags. A face that FreeType cannot open,
// that has no family name or no Unicode character map is not registered at all. The
// rule is the manager's own, done with the same string operations, so that both give
// one answer for any name, on Linux and on Windows.
#pragma once

#include <optional>
#include <string>

#include <Font_FontAspect.hxx>
#include <Font_FontMgr.hxx>
#include <TCollection_AsciiString.hxx>

#include "fonts/FontLookups.h"

namespace vorntext {

struct FaceRegistration {
  TCollection_AsciiString name;  // the registered name, as the font spells it
  TCollection_AsciiString key;  // the same in lower case
  Font_FontAspect aspect = Font_FontAspect_Regular;
  bool hasNamedInstances = false;  // a variable font: the manager registers each instance too
};

// How the face faceIndex of the file is registered; none when it is not. A file the
// kernel cannot open by its path is read into lookups (FontFileData.h).
std::optional<FaceRegistration> ReadFaceRegistration(const std::string& path, long faceIndex, FontLookups& lookups);

// Registers the face faceIndex of the file with the manager as it would itself; false
// when a face of that name and aspect is registered already.
bool RegisterFace(Font_FontMgr& fonts, const std::string& path, long faceIndex, const FaceRegistration& registration);

// The key under which a job's font name is looked up: the name in lower case.
TCollection_AsciiString FontKeyOf(const std::string& fontName);

}  // namespace vorntext
