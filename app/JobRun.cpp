#include "app/JobRun.h"

#include <new>
#include <optional>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <fmt/format.h>
#include <gp_Dir.hxx>
#include <spdlog/spdlog.h>

#include "macro/MacroFrame.h"
#include "macro/PlacedTextWriter.h"
#include "outline/PlacedTextBuild.h"
#include "text/TextEncoding.h"

namespace vorntext {

namespace {

// One text: built whole before any of its lines is written, so a failure of the kernel
// or the library while building it writes the failure lines alone (a placed text that
// is not built). So does a lack of memory while building it: what the text had taken
// is given back as the exception unwinds, and the caches are emptied, so the next text
// starts with the memory the run had before it. A macro file that cannot be written
// ends the run. shownText is the text as decoded, for the failure's record.
template <typename Build>
void EmitText(const std::string& shownText, int itemNumber, MacroStream& stream, TextCaches& caches,
              std::vector<TextFailure>& failures, const Build& build) {
  PlacedText placed;
  std::optional<std::string> failure;
  try {
    placed = build();
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  } catch (const Standard_OutOfMemory&) {
    failure = "out of memory";
  } catch (const Standard_Failure& e) {
    failure = fmt::format("{}: {}", e.DynamicType()->Name(), e.GetMessageString());
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) {
    ForgetCachedWork(caches);
    failures.push_back({itemNumber, shownText, *failure});
  }
  WritePlacedText(placed, stream);
  for (const std::string& warning : placed.warnings) spdlog::warn("{}", warning);
}

}  // namespace

std::vector<TextFailure> WriteSingleTextMacro(const std::string& text, TextEncoding encoding, double height,
                                              double thickness, const gp_Ax2& placement, const std::string& fontName,
                                              MacroStream& stream, TextCaches& caches,
                                              const std::vector<std::string>& jobWarnings) {
  OpenSingleTextMacro(stream, text, encoding, jobWarnings);
  std::vector<TextFailure> failures;
  const std::string font = DecodeFontName(fontName, encoding);
  EmitText(DecodeJobText(text, encoding).shown, 0, stream, caches, failures, [&] {
    return BuildPlacedText(text, encoding, height, thickness, placement, font, 0, false, caches);
  });
  CloseMacro(stream);
  return failures;
}

std::vector<TextFailure> WriteTextBatchMacro(const std::vector<TextItem>& items, TextEncoding encoding,
                                             const std::string& fontName, double thickness, MacroStream& stream,
                                             TextCaches& caches, const std::vector<std::string>& jobWarnings) {
  OpenTextBatchMacro(stream, jobWarnings);
  std::vector<TextFailure> failures;
  const std::string font = DecodeFontName(fontName, encoding);
  int number = 0;
  for (const TextItem& item : items) {
    ++number;
    const std::string shown = DecodeJobText(item.text, encoding).shown;
    spdlog::info("VornText-Pipe: {}", shown);
    EmitText(shown, number, stream, caches, failures, [&] {
      const gp_Dir up(item.direction.X(), item.direction.Y(), item.direction.Z());
      const gp_Ax2 placement(item.anchor, up);
      return BuildPlacedText(item.text, encoding, item.height, thickness, placement, font, number, true, caches);
    });
  }
  CloseMacro(stream);
  return failures;
}

std::vector<TextFailure> WriteSingleTextMacro(const std::string& text, TextEncoding encoding, double height,
                                              double thickness, const gp_Ax2& placement, const std::string& fontName,
                                              const std::string& macroPath, const std::vector<std::string>& jobWarnings) {
  TextCaches caches;
  MacroStream stream;
  OpenMacroStream(stream, macroPath);
  return WriteSingleTextMacro(text, encoding, height, thickness, placement, fontName, stream, caches, jobWarnings);
}

std::vector<TextFailure> WriteTextBatchMacro(const std::vector<TextItem>& items, TextEncoding encoding,
                                             const std::string& fontName, double thickness,
                                             const std::string& macroPath, const std::vector<std::string>& jobWarnings) {
  TextCaches caches;
  MacroStream stream;
  OpenMacroStream(stream, macroPath);
  return WriteTextBatchMacro(items, encoding, fontName, thickness, stream, caches, jobWarnings);
}

}  // namespace vorntext
