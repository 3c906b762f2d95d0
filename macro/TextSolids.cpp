#include "macro/TextSolids.h"

#include "macro/DirectionArrow.h"
#include "macro/FaceSolids.h"
#include "macro/PlacementBlock.h"
#include "outline/GlyphFaces.h"

namespace vorntext {

TextReport EmitTextSolids(const std::string& text, TextEncoding encoding, double height, double thickness,
                          const gp_Ax2& placement, const std::string& fontName, bool batch, MacroStream& stream,
                          MacroCaches& caches) {
  const TextOutline outline = BuildTextOutline(text, encoding, height, fontName, caches.fonts);
  ReleaseSamplesOfDroppedFonts(caches);
  TextReport report;
  report.utf8Text = outline.utf8Text;
  report.missingCharacters = outline.missingCharacters;
  report.badSequences = outline.badSequences;
  report.encoding = encoding;
  if (!outline.built) {
    report.builtNoFace = !outline.drawnCharacters.empty();
    WriteFailureLines(stream);
    return report;
  }
  WritePlacementBlock(stream, placement, height, batch);
  const std::vector<LeftOutLoop> leftOut = EmitFaceSolids(outline.shape, thickness, stream, caches.samples);
  if (!leftOut.empty()) {
    // Faces exist, so the font does.
    report.leftOut = DescribeLeftOut(leftOut, GlyphCharacters(*outline.font, outline.drawnCharacters));
  }
  if (batch) {
    // A font that could not be set up has measured nothing: the arrow then starts at
    // the right edge of an empty text's box, which is the origin.
    const double scale = outline.font.IsNull() ? 1.0 : outline.font->Scale();
    const double originX = 0.0 + static_cast<double>(outline.textBox.Right) * scale;
    EmitArrow(originX, outline.fontSize, thickness, stream);
  }
  return report;
}

}  // namespace vorntext
