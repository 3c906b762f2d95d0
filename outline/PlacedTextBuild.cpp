#include "outline/PlacedTextBuild.h"

#include <new>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <fmt/format.h>

#include "faces/ContourFaces.h"
#include "faces/TextFaces.h"
#include "outline/DirectionArrow.h"
#include "outline/TextNotes.h"

namespace vorntext {
namespace {

PlacedText Build(const TextRequest& request, const RunSettings& settings, TextCaches& caches) {
  const double height = request.height;
  const std::optional<ItemPlace>& place = request.place;
  // Before any font is set up: a place that gives no placement costs nothing else.
  const TextPlacement textPlacement = TextPlacementAt(place, height);
  const TextOutline outline = BuildTextOutline(request.text, height, request.fontName, caches.fonts, settings.bound);
  ReleaseSamplesOfDroppedFonts(caches);
  PlacedText placed;
  placed.batch = place.has_value();
  placed.thickness = request.thickness;
  TextFaces faces;
  if (outline.built) {
    placed.built = true;
    placed.placement = textPlacement;
    faces = settings.bound.percent
                ? BuildPlantBoundTextFaces(outline.glyphs, ChordBoundOf(settings.bound, height), caches.plantBound)
                : BuildTextFaces(outline.glyphs, outline.faces, outline.fontSize, caches.samples);
    placed.faces = std::move(faces.faces);
    if (place) {
      // A font that could not be set up has measured nothing: the arrow then starts at
      // the right edge of an empty text's box, which is the origin.
      const double scale = outline.font.IsNull() ? 1.0 : outline.font->Scale();
      const double originX = 0.0 + static_cast<double>(outline.textBox.Right) * scale;
      placed.arrow = ArrowLoop(originX, outline.fontSize);
    }
  }
  const std::vector<TextNote> notes = NotesOfBuild(request.text, request.jobEncoding, outline, faces);
  placed.warnings = TextWarnings(notes, request.text.shown, request.itemNumber, request.fontName);
  return placed;
}

PlacedText Failed(std::string reason) {
  PlacedText placed;
  placed.failure = std::move(reason);
  return placed;
}

}  // namespace

PlacedText BuildPlacedText(const TextRequest& request, const RunSettings& settings, TextCaches& caches) {
  std::string failure;
  try {
    return Build(request, settings, caches);
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  } catch (const Standard_OutOfMemory&) {
    failure = "out of memory";
  } catch (const Standard_Failure& e) {
    failure = fmt::format("{}: {}", e.DynamicType()->Name(), e.GetMessageString());
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Nothing the failed build may have left half made is reused, and what it took is
  // given back.
  ForgetCachedWork(caches);
  return Failed(std::move(failure));
}

}  // namespace vorntext
