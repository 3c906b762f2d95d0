#include "outline/PlacedTextBuild.h"

#include "outline/DirectionArrow.h"
#include "outline/GlyphFaces.h"
#include "outline/TextFaces.h"
#include "outline/TextFrame.h"
#include "outline/TextReport.h"

namespace vorntext {
namespace {

void AddWarnings(const std::vector<TextWarning>& warnings, PlacedText& placed) {
  for (const TextWarning& warning : warnings) {
    placed.warnings.push_back(warning.console);
    placed.macroWarnings.push_back(warning.macro);
  }
}

}  // namespace

PlacedText BuildPlacedText(const std::string& text, TextEncoding encoding, double height, double thickness,
                           const gp_Ax2& placement, const std::string& fontName, int itemNumber, bool batch,
                           TextCaches& caches) {
  const TextOutline outline = BuildTextOutline(text, encoding, height, fontName, caches.fonts);
  ReleaseSamplesOfDroppedFonts(caches);
  TextReport report;
  report.utf8Text = outline.shownText;
  report.fontStandIn = outline.fontStandIn;
  report.fontFileThatBlocks = outline.fontFileThatBlocks;
  report.missingCharacters = outline.missingCharacters;
  report.badSequences = outline.badSequences;
  report.encoding = encoding;
  PlacedText placed;
  placed.batch = batch;
  placed.thickness = thickness;
  if (!outline.built) {
    report.builtNoFace = !outline.drawnCharacters.empty();
    AddWarnings(TextWarnings(report, itemNumber, fontName), placed);
    return placed;
  }
  placed.built = true;
  report.facelessCharacters = outline.facelessCharacters;
  placed.frame = TextFrameOf(placement, height);
  TextFaces faces = BuildTextFaces(outline.shape, caches.samples);
  placed.faces = std::move(faces.faces);
  if (!faces.leftOut.empty()) {
    // Faces exist, so the font does.
    report.leftOut = std::move(faces.leftOut);
    report.glyphCharacters = outline.glyphCharacters;
  }
  if (batch) {
    // A font that could not be set up has measured nothing: the arrow then starts at
    // the right edge of an empty text's box, which is the origin.
    const double scale = outline.font.IsNull() ? 1.0 : outline.font->Scale();
    const double originX = 0.0 + static_cast<double>(outline.textBox.Right) * scale;
    placed.arrow = ArrowLoop(originX, outline.fontSize);
  }
  AddWarnings(TextWarnings(report, itemNumber, fontName), placed);
  return placed;
}

}  // namespace vorntext
