// RunShaping: where a font puts each glyph of a run of characters drawn from one of its
// faces, as HarfBuzz shapes the run with the font's own positioning: kerning from GPOS
// (or from the old `kern` table where the font has no GPOS kerning) and marks set on
// their bases (mark, mkmk).
//
// Every character keeps its own glyph: ligatures and the other substitutions that
// merge, split or swap glyphs (liga, clig, ccmp, locl, calt, rlig) are off, and
// characters are neither composed nor decomposed, so that a base and its combining mark
// stay the two glyphs the line draws. A run is shaped left to right, in a fixed
// language, so that the same run has the same positions on every machine.
//
// HarfBuzz's fonts are kept per face: setting one up reads the face's tables (a CJK
// font's take tens of microseconds), shaping a label's run with a kept one a few.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <Font_FTFont.hxx>

struct hb_font_t;
struct hb_buffer_t;

namespace vorntext {

// One glyph as HarfBuzz places it, in the pixels of the face's FreeType size (the units
// of the kernel's text formatter): the pen's advance after it, and its offset from the
// pen.
struct ShapedGlyph {
  double advance = 0.0;
  double xOffset = 0.0;
  double yOffset = 0.0;
};

// Enough for a batch's text font with its fallback faces and a few borrowed fonts.
inline constexpr std::size_t kMaxShapingFaces = 16;

// HarfBuzz's fonts of the faces shaped so far, the least recently used going first past
// maxFaces; with maxFaces 0 none is kept past its run. Each holds the kernel's font
// that owns its face, so the face outlives it (a font's FreeType library frees its
// faces with it), and goes once that hold is the font's last.
class ShapingFonts {
 public:
  ShapingFonts();
  explicit ShapingFonts(std::size_t maxFaces);
  ShapingFonts(ShapingFonts&&) noexcept;
  ShapingFonts& operator=(ShapingFonts&&) noexcept;
  ~ShapingFonts();

  // HarfBuzz's font of face, one of owner's faces; std::bad_alloc when it cannot be
  // made.
  hb_font_t* FontOf(const Handle(Font_FTFont)& owner, FT_Face face);
  // A buffer emptied for the next run.
  hb_buffer_t* EmptyBuffer();
  // After a run: nothing is kept when maxFaces is 0.
  void Trim();
  void Clear();

 private:
  struct Kept;
  struct BufferRelease {
    void operator()(hb_buffer_t* buffer) const;
  };
  std::size_t maxFaces_ = kMaxShapingFaces;
  std::uint64_t uses_ = 0;
  std::vector<Kept> kept_;
  std::unique_ptr<hb_buffer_t, BufferRelease> buffer_;
};

// The face of font (its own or the fallback face the kernel takes for the character)
// that draws character's glyph, loading it unless it is the glyph loaded last (right
// after the kernel measured the character it loads nothing); null when the glyph is
// no outline.
FT_Face FaceOfLoadedGlyph(Font_FTFont& font, char32_t character);

// HarfBuzz's placement of characters, all drawn from face (one of owner's), one glyph
// per character in their order; nullopt when HarfBuzz does not give each character the
// glyph the face's character map gives it, in order (a font that reorders or merges
// them regardless), or the face has no tables for it to read (not an SFNT font) or is
// a variable font, so that the caller keeps its own layout. std::bad_alloc when HarfBuzz runs out of memory.
std::optional<std::vector<ShapedGlyph>> ShapeRun(const std::vector<char32_t>& characters,
                                                 const Handle(Font_FTFont)& owner, FT_Face face, ShapingFonts& fonts);

}  // namespace vorntext
