// SvgPicture: the lettering a macro builds, drawn as an SVG document.
//
// One panel per text, in the text's own local frame (east to the right, north up):
// every glyph face is one path, filled with the even-odd rule so that its holes stay
// open; further positive extrusions are paths of their own; the direction arrow of a
// batch text is drawn in a second colour. A text that failed is an empty panel marked
// with a cross. Each panel's title gives the text's number and, for batch texts, its
// position (!aPos) and direction (!aDx).
//
// Scale, as stated for every panel: the path data hold the macro's vertices unchanged
// (x = E, y = N, six decimals), and the panel's group maps them to the picture by
// transform="translate(tx ty) scale(k -k)", k fitting the text's box into the panel.
//
// A batch also gets a plan view (world east to the right, world north up, seen from
// above): every text placed as its SUBS places it, local (x, y) going to
// !aPos + x * !aDx + y * (!aDir x !aDx), with its number beside its position.
#pragma once

#include <string>

#include "preview/MacroModel.h"

namespace vorntext::preview {

std::string SvgPicture(const MacroModel& model);

}  // namespace vorntext::preview
