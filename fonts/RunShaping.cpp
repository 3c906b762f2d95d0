#include "fonts/RunShaping.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "text/TextControls.h"

namespace vorntext {

struct ShapingFonts::Kept {
  struct FontRelease {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
  };
  // Declared before font: destroyed after it, so the face outlives HarfBuzz's hold on it.
  Handle(Font_FTFont) owner;
  FT_Face face = nullptr;
  std::unique_ptr<hb_font_t, FontRelease> font;
  std::uint64_t lastUse = 0;
};

void ShapingFonts::BufferRelease::operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }

ShapingFonts::ShapingFonts() = default;
ShapingFonts::ShapingFonts(std::size_t maxFaces) : maxFaces_(maxFaces) {}
ShapingFonts::ShapingFonts(ShapingFonts&&) noexcept = default;
ShapingFonts& ShapingFonts::operator=(ShapingFonts&&) noexcept = default;
ShapingFonts::~ShapingFonts() = default;

hb_font_t* ShapingFonts::FontOf(const Handle(Font_FTFont)& owner, FT_Face face) {
  ++uses_;
  for (Kept& kept : kept_) {
    if (kept.owner == owner && kept.face == face) {
      kept.lastUse = uses_;
      return kept.font.get();
    }
  }
  // A font whose kernel font is gone but for this hold is of no more use.
  kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Kept& kept) { return kept.owner->GetRefCount() == 1; }),
              kept_.end());
  if (maxFaces_ != 0 && kept_.size() >= maxFaces_) {
    kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                 [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; }));
  }
  // HarfBuzz reads the face's tables through FreeType (copies of them, read on first
  // use) and its glyphs' advances and anchors from those tables with its own functions,
  // in the face's design units: it never loads a glyph into the face's slot, which the
  // kernel keeps as its last measured glyph.
  hb_face_t* hbFace = hb_ft_face_create_referenced(face);
  if (hbFace == hb_face_get_empty()) throw std::bad_alloc();
  hb_font_t* made = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  if (made == hb_font_get_empty()) throw std::bad_alloc();
  Kept kept;
  kept.owner = owner;
  kept.face = face;
  kept.font.reset(made);
  kept.lastUse = uses_;
  kept_.push_back(std::move(kept));
  return made;
}

hb_buffer_t* ShapingFonts::EmptyBuffer() {
  if (!buffer_) {
    buffer_.reset(hb_buffer_create());
    if (!hb_buffer_allocation_successful(buffer_.get())) {
      buffer_.reset();
      throw std::bad_alloc();
    }
  }
  hb_buffer_reset(buffer_.get());
  return buffer_.get();
}

void ShapingFonts::Trim() {
  if (maxFaces_ == 0) Clear();
}

void ShapingFonts::Clear() {
  kept_.clear();
  buffer_.reset();
}

FT_Face FaceOfLoadedGlyph(Font_FTFont& font, char32_t character) {
  const FT_Outline* outline = font.renderGlyphOutline(character);
  if (outline == nullptr) return nullptr;
  // The outline is the one of the active face's glyph slot (FT_GlyphSlotRec::outline),
  // and the slot names its face.
  const auto* slot = reinterpret_cast<const FT_GlyphSlotRec*>(reinterpret_cast<const char*>(outline) -
                                                              offsetof(FT_GlyphSlotRec, outline));
  return slot->face;
}

namespace {

hb_bool_t NeverCompose(hb_unicode_funcs_t*, hb_codepoint_t, hb_codepoint_t, hb_codepoint_t*, void*) { return false; }
hb_bool_t NeverDecompose(hb_unicode_funcs_t*, hb_codepoint_t, hb_codepoint_t*, hb_codepoint_t*, void*) {
  return false;
}

// HarfBuzz's Unicode functions but that no character is composed with its mark or
// decomposed into base and mark: the line draws each character's own glyph.
hb_unicode_funcs_t* CharacterKeepingFunctions() {
  static hb_unicode_funcs_t* const functions = [] {
    hb_unicode_funcs_t* made = hb_unicode_funcs_create(hb_unicode_funcs_get_default());
    hb_unicode_funcs_set_compose_func(made, NeverCompose, nullptr, nullptr);
    hb_unicode_funcs_set_decompose_func(made, NeverDecompose, nullptr, nullptr);
    hb_unicode_funcs_make_immutable(made);
    return made;
  }();
  return functions;
}

// Positioning on (kern, mark, mkmk and the rest of GPOS as HarfBuzz applies it by
// default); every feature that replaces a character's glyph off.
constexpr hb_feature_t Off(hb_tag_t tag) { return {tag, 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}; }
constexpr hb_feature_t kSubstitutionsOff[] = {
    Off(HB_TAG('l', 'i', 'g', 'a')), Off(HB_TAG('c', 'l', 'i', 'g')), Off(HB_TAG('c', 'c', 'm', 'p')),
    Off(HB_TAG('l', 'o', 'c', 'l')), Off(HB_TAG('c', 'a', 'l', 't')), Off(HB_TAG('r', 'l', 'i', 'g')),
    Off(HB_TAG('r', 'c', 'l', 't'))};

}  // namespace

std::optional<std::vector<ShapedGlyph>> ShapeRun(const std::vector<char32_t>& characters,
                                                 const Handle(Font_FTFont)& owner, FT_Face face, ShapingFonts& fonts) {
  if (characters.empty()) return std::vector<ShapedGlyph>{};
  // HarfBuzz reads a font's tables: a face without them (Type 1, a bitmap font) has
  // nothing for it to place, and keeps the kernel's layout; so does a variable font,
  // whose named instance the kernel may have set where HarfBuzz would read the
  // default one's advances.
  if (!FT_IS_SFNT(face) || FT_HAS_MULTIPLE_MASTERS(face)) return std::nullopt;
  hb_font_t* font = fonts.FontOf(owner, face);
  hb_buffer_t* buffer = fonts.EmptyBuffer();
  hb_buffer_set_unicode_funcs(buffer, CharacterKeepingFunctions());
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(characters.data()),
                      static_cast<int>(characters.size()), 0, static_cast<int>(characters.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  // A language of no font's own: every font's default glyphs and positions, whatever the
  // machine's locale.
  static const hb_language_t language = hb_language_from_string("en", -1);
  hb_buffer_set_language(buffer, language);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, kSubstitutionsOff, static_cast<unsigned>(std::size(kSubstitutionsOff)));
  if (!hb_buffer_allocation_successful(buffer)) throw std::bad_alloc();

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::optional<std::vector<ShapedGlyph>> shaped;
  if (count == characters.size()) {
    // HarfBuzz's numbers are in design units (its font's scale is the face's em); the
    // kernel's are FreeType's scaled pixels.
    const double toX = static_cast<double>(face->size->metrics.x_scale) / 65536.0 / 64.0;
    const double toY = static_cast<double>(face->size->metrics.y_scale) / 65536.0 / 64.0;
    shaped.emplace();
    for (unsigned i = 0; i < count; ++i) {
      // Each character's own glyph, the one the kernel draws for it from the face; a
      // blank by design draws nothing, and HarfBuzz hides a default-ignorable one
      // behind the space's glyph.
      if (infos[i].cluster != i ||
          (infos[i].codepoint != FT_Get_Char_Index(face, characters[i]) && !BlankByDesign(characters[i]))) {
        shaped.reset();
        break;
      }
      shaped->push_back({positions[i].x_advance * toX, positions[i].x_offset * toX, positions[i].y_offset * toY});
    }
  }
  fonts.Trim();
  return shaped;
}

}  // namespace vorntext
