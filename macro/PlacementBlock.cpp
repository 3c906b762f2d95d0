/*
 * Writes the lines that open a text, assembling each one from fixed pieces and numbers and closing
 * it before the next begins. A text takes either the failure pair or the placement block, and the
 * block expresses both of its directions through one shared helper.
 */
#include "macro/PlacementBlock.h"

#include "format/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

// The name is put at the start of all five lines, and d goes out as given, without being scaled to
// unit length.
void PutDirection(MacroStream& stream, std::string_view name, const WorldVector& d) {
  Put(stream, name), Put(stream, mf::kDirectionObject), EndLine(stream);
  Put(stream, name), Put(stream, mf::kEast), PutNumber(stream, d.east), EndLine(stream);
  Put(stream, name), Put(stream, mf::kNorth), PutNumber(stream, d.north), EndLine(stream);
  Put(stream, name), Put(stream, mf::kUp), PutNumber(stream, d.up), EndLine(stream);
  Put(stream, name), Put(stream, mf::kDirectionOrigin), EndLine(stream);
}

}  // namespace

void WriteFailureLines(MacroStream& stream) {
  PutLine(stream, mf::kBuildFailed);
  PutLine(stream, mf::kSynonymsOn);
}

// One position line, five for each direction, one orientation line and one SUBS line make the 13.
void WritePlacementBlock(MacroStream& stream, const TextPlacement& placement, bool batch) {
  Put(stream, mf::kPosition);
  PutNumber(stream, placement.position.east);
  Put(stream, mf::kPositionNorth);
  PutNumber(stream, placement.position.north);
  Put(stream, mf::kPositionUp);
  PutNumber(stream, placement.position.up);
  Put(stream, mf::kPositionEnd);
  EndLine(stream);
  PutDirection(stream, mf::kUpDirection, placement.up);
  PutDirection(stream, mf::kXDirection, placement.run);
  PutLine(stream, mf::kOrientation);
  PutLine(stream, batch ? mf::kBatchSubs : mf::kSingleSubs);
}

}  // namespace vorntext
