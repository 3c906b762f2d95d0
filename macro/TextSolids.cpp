/*
 * Builds a text's geometry and later writes it, with PlacedText carrying everything from one stage
 * to the other. The build goes from outline to faces to arrow and collects its findings in a
 * report that becomes the warnings; the writing stage reads only the finished PlacedText.
 */
#include "macro/TextSolids.h"

#include "macro/DirectionArrow.h"
#include "macro/FaceSolids.h"
#include "macro/LoopEmission.h"
#include "macro/PlacementBlock.h"
#include "macro/TextReport.h"
#include "outline/GlyphFaces.h"

namespace vorntext {

PlacedText BuildPlacedText(const std::string& text, TextEncoding encoding, double height, double thickness,
                           const gp_Ax2& placement, const std::string& fontName, int itemNumber, bool batch,
                           MacroCaches& caches) {
  const TextOutline outline = BuildTextOutline(text, encoding, height, fontName, caches.fonts);
  ReleaseSamplesOfDroppedFonts(caches);
  TextReport report;
  report.utf8Text = outline.utf8Text;
  report.missingCharacters = outline.missingCharacters;
  report.badSequences = outline.badSequences;
  report.encoding = encoding;
  PlacedText placed;
  placed.batch = batch;
  placed.thickness = thickness;
  if (!outline.built) {
    // With no drawn characters there was nothing to make a face from, so the flag stays false.
    report.builtNoFace = !outline.drawnCharacters.empty();
    placed.warnings = TextWarnings(report, itemNumber, fontName);
    return placed;
  }
  placed.built = true;
  placed.frame = TextFrameOf(placement, height);
  TextFaces faces = BuildTextFaces(outline.shape, caches.samples);
  placed.faces = std::move(faces.faces);
  if (!faces.leftOut.empty()) {
    // Faces exist, so the font does.
    report.leftOut = DescribeLeftOut(faces.leftOut, GlyphCharacters(*outline.font, outline.drawnCharacters));
  }
  if (batch) {
    // A font that could not be set up has measured nothing: the arrow then starts at
    // the right edge of an empty text's box, which is the origin.
    const double scale = outline.font.IsNull() ? 1.0 : outline.font->Scale();
    // The box edge is multiplied by the font's scale: Right 1200 at scale 0.01 gives 12. Adding
    // 0.0 turns a negative zero into plain zero and leaves other values alone.
    const double originX = 0.0 + static_cast<double>(outline.textBox.Right) * scale;
    placed.arrow = ArrowLoop(originX, outline.fontSize);
  }
  // Must follow the face building, since the left-out loops enter the report only there.
  placed.warnings = TextWarnings(report, itemNumber, fontName);
  return placed;
}

void WritePlacedText(const PlacedText& text, MacroStream& stream) {
  if (!text.built) {
    WriteFailureLines(stream);
    return;
  }
  // The block comes first because it creates the SUBS that owns the solids written after it.
  WritePlacementBlock(stream, text.frame, text.batch);
  for (const TextFace& face : text.faces) WriteFace(face, text.thickness, stream);
  if (text.batch) WriteLoop(text.arrow, false, text.thickness, stream);
}

}  // namespace vorntext
