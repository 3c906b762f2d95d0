#include "macro/PlacementBlock.h"

#include "model/MacroFormat.h"

namespace vorntext {

namespace mf = macro_format;

namespace {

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

void WritePlacementBlock(MacroStream& stream, const TextFrame& frame, bool batch) {
  Put(stream, mf::kPosition);
  PutNumber(stream, frame.position.east);
  Put(stream, mf::kPositionNorth);
  PutNumber(stream, frame.position.north);
  Put(stream, mf::kPositionUp);
  PutNumber(stream, frame.position.up);
  Put(stream, mf::kPositionEnd);
  EndLine(stream);
  PutDirection(stream, mf::kUpDirection, frame.up);
  PutDirection(stream, mf::kXDirection, frame.run);
  PutLine(stream, mf::kOrientation);
  PutLine(stream, batch ? mf::kBatchSubs : mf::kSingleSubs);
}

}  // namespace vorntext
