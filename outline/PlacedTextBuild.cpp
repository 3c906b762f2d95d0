#include "outline/PlacedTextBuild.h"

#include <algorithm>
#include <new>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <fmt/format.h>

#include "outline/DirectionArrow.h"
#include "outline/TextFaces.h"
#include "outline/TextReport.h"

namespace vorntext {
namespace {

void AddWarnings(const std::vector<TextWarning>& warnings, PlacedText& placed) {
  for (const TextWarning& warning : warnings) {
    placed.warnings.push_back(warning.console);
    placed.macroWarnings.push_back(warning.macro);
  }
}

PlacedText Build(const DecodedText& text, TextEncoding encoding, double height, double thickness,
                 const std::optional<ItemPlace>& place, const std::string& fontName, int itemNumber,
                 TextCaches& caches) {
  // Before any font is set up: a place that gives no placement costs nothing else.
  const TextPlacement textPlacement = TextPlacementAt(place, height);
  const TextOutline outline = BuildTextOutline(text, height, fontName, caches.fonts);
  ReleaseSamplesOfDroppedFonts(caches);
  TextReport report;
  report.utf8Text = text.shown;
  report.fontStandIn = outline.fontStandIn;
  report.fontFileThatBlocks = outline.fontFileThatBlocks;
  report.missingCharacters = outline.missingCharacters;
  report.badSequences = text.bad;
  report.encoding = text.encoding;
  report.readAgainstJob = text.encoding != encoding;
  PlacedText placed;
  placed.batch = place.has_value();
  placed.thickness = thickness;
  report.pastBudget = outline.pastBudget;
  if (!outline.built) {
    report.builtNoFace = !outline.drawnCharacters.empty() && outline.pastBudget.empty();
    AddWarnings(TextWarnings(report, itemNumber, fontName), placed);
    return placed;
  }
  placed.built = true;
  report.facelessCharacters = outline.facelessCharacters;
  report.borrowedFrom = outline.borrowedFrom;
  placed.placement = textPlacement;
  TextFaces faces = caches.bound.percent
                        ? BuildBoundedTextFaces(outline.glyphs, ChordBoundOf(caches.bound, height), caches.bounded)
                        : BuildTextFaces(outline.glyphs, outline.faces, outline.fontSize, caches.samples);
  placed.faces = std::move(faces.faces);
  report.leftOut = std::move(faces.leftOut);
  for (const std::uint32_t c : faces.faceless) {
    if (std::find(report.facelessCharacters.begin(), report.facelessCharacters.end(), c) ==
        report.facelessCharacters.end()) {
      report.facelessCharacters.push_back(c);
    }
  }
  if (place) {
    // A font that could not be set up has measured nothing: the arrow then starts at
    // the right edge of an empty text's box, which is the origin.
    const double scale = outline.font.IsNull() ? 1.0 : outline.font->Scale();
    const double originX = 0.0 + static_cast<double>(outline.textBox.Right) * scale;
    placed.arrow = ArrowLoop(originX, outline.fontSize);
  }
  AddWarnings(TextWarnings(report, itemNumber, fontName), placed);
  return placed;
}

PlacedText Failed(std::string reason, TextCaches& caches) {
  ForgetCachedWork(caches);
  PlacedText placed;
  placed.failure = std::move(reason);
  return placed;
}

}  // namespace

PlacedText BuildPlacedText(const DecodedText& text, TextEncoding encoding, double height, double thickness,
                           const std::optional<ItemPlace>& place, const std::string& fontName, int itemNumber,
                           TextCaches& caches) {
  try {
    return Build(text, encoding, height, thickness, place, fontName, itemNumber, caches);
  } catch (const std::bad_alloc&) {
    return Failed("out of memory", caches);
  } catch (const Standard_OutOfMemory&) {
    return Failed("out of memory", caches);
  } catch (const Standard_Failure& e) {
    return Failed(fmt::format("{}: {}", e.DynamicType()->Name(), e.GetMessageString()), caches);
  } catch (const std::exception& e) {
    return Failed(e.what(), caches);
  }
}

}  // namespace vorntext
