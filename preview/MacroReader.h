// ReadMacro: parses the bytes of a VornText.mac into a MacroModel, the placed texts
// the writer printed, and checks its structure on the way. Each fault carries its line:
//   a line that does not end in CR LF;
//   a number not written as an optional minus, digits, a point and six decimals, or a
//   loop's number beyond the written numbers' range (about 1.8e13);
//   an extrusion whose height is not the text's thickness (its first extrusion's), a
//   negative extrusion whose height is not twice it;
//   a negative extrusion without "!!ce = !aOuterLoop" directly before it;
//   a text's solids that PDMS cannot build (TextChecks.h): a glyph loop that does not
//   close (the arrow is open by design), one that is no polygon PDMS can extrude, a
//   filled hole;
//   a frame or placement line that is missing, or stands out of order;
//   a "$p Warning: " line with no text after it, or a "$p Error: " line among texts.
// A text's "$p Warning: " lines are its warnings (their macro form); a refused job's "$p Error: "
// lines are the model's errors.
// A line longer than kMaxLineBytes is a fault; only its start is read.
// Reading goes on after a fault wherever it can, so one run reports them all, but keeps
// only the first kMaxKeptFaults and counts the rest.
// Memory stays bounded whatever the macro holds (VertexBounds): a text of more than
// kMaxKeptTextVertices is too large to check (no fault: the writer's texts at the
// finest plant's bound come near a million) and keeps only its box; once the texts
// kept hold kMaxPictureVertices, each later text is checked and then keeps only its box
// (drawnAsBox), counted in textsDrawnAsBoxes. What is too large to check, a text or a
// loop (TextChecks.h), is listed with its line apart from the faults.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "preview/MacroModel.h"
#include "preview/TextChecks.h"

namespace vorntext::preview {

inline constexpr std::size_t kMaxKeptFaults = 100;
// A vertex costs about 50 bytes as read and drawn. A 4,096-byte text of Chinese has
// about 200,000 vertices at ordinary heights and up to a million at the finest plant's
// bound, the benchmark's batch of 6,016 distinct characters about 1,500,000.
inline constexpr std::size_t kMaxKeptTextVertices = 500000;
inline constexpr std::size_t kMaxPictureVertices = 2000000;
// No line the writer writes comes near it (the longest, a warning that names every
// character of a 4,096-byte text by its code point, has about 12,000 bytes).
inline constexpr std::size_t kMaxLineBytes = 65536;

struct MacroReading {
  MacroModel model;
  std::vector<MacroFault> faults;  // the first kMaxKeptFaults, in the order found
  std::size_t faultsNotKept = 0;
  // Texts and loops too large to check, with their first lines (the first kMaxKeptFaults).
  std::vector<MacroFault> unchecked;
  std::size_t textsDrawnAsBoxes = 0;  // checked, past kMaxPictureVertices
};

// A macro's lines, one after the other, each without its line end and cut after
// kMaxLineBytes; an overlong line's rest is passed over unread into memory.
struct MacroLine {
  std::string start;  // the line, or its first kMaxLineBytes bytes
  std::size_t length = 0;  // the whole line's
  bool endsInCrLf = false;
};
class MacroLines {
 public:
  virtual ~MacroLines() = default;
  // The next line; false after the last.
  virtual bool Next(MacroLine& line) = 0;
};

// How many vertices a reading keeps (a test's own bounds, smaller).
struct VertexBounds {
  std::size_t perText = kMaxKeptTextVertices;
  std::size_t picture = kMaxPictureVertices;
};

MacroReading ReadMacro(const std::string& bytes, const VertexBounds& bounds = {});
MacroReading ReadMacro(MacroLines& lines, const VertexBounds& bounds = {});

// The lines of an open file, read a piece at a time: memory bounded per line, whatever
// the file's size. A read error ends the lines.
class FileMacroLines : public MacroLines {
 public:
  explicit FileMacroLines(std::FILE* file) : file_(file) {}
  bool Next(MacroLine& line) override;

 private:
  std::FILE* file_;
  std::string buffer_;  // read and not yet handed out
  std::size_t at_ = 0;
  bool end_ = false;
};

}  // namespace vorntext::preview
