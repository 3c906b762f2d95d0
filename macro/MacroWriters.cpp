/*
 * Writes a complete macro for one text or for a list of texts. The overloads build on each other:
 * the ones without caches make their own, the ones with a path open a stream, and the ones taking
 * a stream write the frame, emit the solids and close it. The texts of a batch share one set of
 * caches, so glyphs and edges can be reused between them.
 */
#include "macro/MacroWriters.h"

#include <gp_Dir.hxx>
#include <spdlog/spdlog.h>

#include "job/TextControls.h"
#include "job/Utf8InputFlag.h"
#include "macro/MacroFormat.h"
#include "macro/MacroStream.h"
#include "macro/TextSolids.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

void OpenFrame(MacroStream& stream) {
  EndLine(stream);
  PutLine(stream, mf::kSynonymsOff);
  PutLine(stream, mf::kInputBegin);
}

// Ends the commands in the reverse order of OpenFrame. It does not close the stream; the writers
// do that right after.
void CloseFrame(MacroStream& stream) {
  PutLine(stream, mf::kInputFinish);
  PutLine(stream, mf::kSynonymsOn);
}

}  // namespace

void WriteSingleTextMacro(const std::string& text, double height, double thickness, const gp_Ax2& placement,
                          const std::string& fontName, MacroStream& stream, MacroCaches& caches) {
  // The setting lives in the caches but acts in the stream, so it is copied before the first line
  // is written.
  stream.handOverEachLine = caches.handOverEachLine;
  // The flag is read here, so it must be set before the writer is called.
  if (Utf8InputFlag) Put(stream, mf::kByteOrderMark);
  OpenFrame(stream);
  Put(stream, mf::kEcho);
  Put(stream, ControlBytesAsSpaces(text));
  EndLine(stream);
  // The solids are written while the argument is evaluated, so the text's lines are in the stream
  // before its report is logged. A single text is logged as number 0.
  LogTextReport(EmitTextSolids(text, height, thickness, placement, fontName, false, stream, caches), 0, fontName);
  CloseFrame(stream);
  CloseMacroStream(stream);
}

void WriteTextBatchMacro(const std::vector<TextItem>& items, const std::string& fontName, double thickness,
                         MacroStream& stream, MacroCaches& caches) {
  stream.handOverEachLine = caches.handOverEachLine;
  OpenFrame(stream);
  int number = 0;
  for (const TextItem& item : items) {
    // Numbers start at 1, so the first item is logged as 1, apart from the 0 of a single text.
    ++number;
    spdlog::info("VornText-Pipe: {}", ControlBytesAsSpaces(item.text));
    // gp_Dir scales the vector to length 1, so (0, 0, 5) becomes (0, 0, 1); the item's direction
    // must not have zero length.
    const gp_Dir up(item.direction.X(), item.direction.Y(), item.direction.Z());
    // The direction becomes the main axis of the placement, with the anchor as its origin.
    const gp_Ax2 placement(item.anchor, up);
    LogTextReport(EmitTextSolids(item.text, item.height, thickness, placement, fontName, true, stream, caches),
                  number, fontName);
  }
  CloseFrame(stream);
  CloseMacroStream(stream);
}

void WriteSingleTextMacro(const std::string& text, double height, double thickness, const gp_Ax2& placement,
                          const std::string& fontName, const std::string& macroPath, MacroCaches& caches) {
  MacroStream stream;
  // The stream belongs to this call. If writing throws, it is destroyed unclosed and the previous
  // macro stays in place.
  OpenMacroStream(stream, macroPath);
  WriteSingleTextMacro(text, height, thickness, placement, fontName, stream, caches);
}

void WriteTextBatchMacro(const std::vector<TextItem>& items, const std::string& fontName, double thickness,
                         const std::string& macroPath, MacroCaches& caches) {
  MacroStream stream;
  OpenMacroStream(stream, macroPath);
  WriteTextBatchMacro(items, fontName, thickness, stream, caches);
}

void WriteSingleTextMacro(const std::string& text, double height, double thickness, const gp_Ax2& placement,
                          const std::string& fontName, const std::string& macroPath) {
  // These caches last for this call only, so nothing is reused from one macro to the next.
  MacroCaches caches;
  WriteSingleTextMacro(text, height, thickness, placement, fontName, macroPath, caches);
}

void WriteTextBatchMacro(const std::vector<TextItem>& items, const std::string& fontName, double thickness,
                         const std::string& macroPath) {
  // Shared by all items of this batch and dropped when it ends; a caller with several batches can
  // pass its own to keep them.
  MacroCaches caches;
  WriteTextBatchMacro(items, fontName, thickness, macroPath, caches);
}

}  // namespace vorntext
