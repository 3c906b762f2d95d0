// The two macro writers: each opens VornText.mac, writes the opening frame lines, the
// lines of every text in job order (each built, outline/PlacedTextBuild.h, then
// written, PlacedTextWriter.h) and the closing frame lines (the layout is in
// MacroFormat.h). The byte-order mark opens only
// the single-text macro of a job that began with one (UTF-8 texts); the echo of the
// text as read stands only in the single-text macro, so a batch macro is pure ASCII.
//
// The echo shows the single text as read, its control bytes as spaces
// (job/TextControls.h): PDMS reads it in its own code page. The batch writer's log line
// "VornText-Pipe: {}" shows each text as decoded for building (outline/TextEncoding.h),
// before anything is done for that item. The batch writer places each item at its anchor with a
// gp_Ax2 whose X direction the kernel chooses from the item's direction.
//
// A text whose build fails in the geometry kernel or the library costs that text only:
// it is built whole before any of its lines is written, so the failure lines stand in
// its place alone, and the writer goes on with the next text. Each writer returns those
// texts, in job order; the macro is complete all the same. Each writer replaces
// VornText.mac only once the whole macro is written (MacroStream.h).
#pragma once

#include <string>
#include <vector>

#include <gp_Ax2.hxx>

#include "job/TextJob.h"
#include "outline/TextCaches.h"
#include "macro/MacroStream.h"
#include "outline/TextReport.h"

namespace vorntext {

std::vector<TextFailure> WriteSingleTextMacro(const std::string& text, TextEncoding encoding, double height,
                                              double thickness, const gp_Ax2& placement, const std::string& fontName,
                                              const std::string& macroPath);
std::vector<TextFailure> WriteTextBatchMacro(const std::vector<TextItem>& items, TextEncoding encoding,
                                             const std::string& fontName, double thickness,
                                             const std::string& macroPath);

// The same writers into a stream of the caller's, open on a file or never opened (the
// macro then stays in memory, MacroStream.h), with the caller's caches (to compare
// runs with and without reuse); the stream is closed at the end.
std::vector<TextFailure> WriteSingleTextMacro(const std::string& text, TextEncoding encoding, double height,
                                              double thickness, const gp_Ax2& placement, const std::string& fontName,
                                              MacroStream& stream, TextCaches& caches);
std::vector<TextFailure> WriteTextBatchMacro(const std::vector<TextItem>& items, TextEncoding encoding,
                                             const std::string& fontName, double thickness, MacroStream& stream,
                                             TextCaches& caches);

}  // namespace vorntext
