// ChordBound: how far a run's written chords may stray from a glyph's outline.
//
// Unset, a text is sampled as the macro format specifies (EdgeSamples.h): the kernel's
// tangential deflection, then finer where a chord strays further than the smaller of
// 1 % of the height and one model unit (DeviationBound). A plant may set its own bound
// instead, VORNTEXT_BOUND, a share of each text's height in percent ("0.2" or "0.2%",
// from 0.01 to 5): every glyph is then made from its font's own contours with the
// fewest vertices that keep within that bound both ways (ContourFaces.h).
#pragma once

#include <optional>
#include <string>

namespace vorntext {

inline constexpr const char* kChordBoundVariable = "VORNTEXT_BOUND";
inline constexpr double kLeastBoundPercent = 0.01;
inline constexpr double kMostBoundPercent = 5.0;

// Unset, how far a written chord may stray from the glyph's curve: one model unit (the
// sampler's curvature deflection, faces/EdgeSamples.h), and at most 1/60 of the em at
// small font sizes (1 % of the text height), where one unit would be a large part of a
// letter.
inline constexpr double kCurvatureDeflection = 1.0;
inline constexpr double kDeviationPerEm = 1.0 / 60.0;
double DeviationBound(double fontSize);

struct ChordBound {
  std::optional<double> percent;  // of each text's height; none: the specified sampling
};

// The setting's value read: its percent, or none and the warning that says why it is
// ignored ("VORNTEXT_BOUND \"abc\" is no number of percent from 0.01 to 5: ...", with
// the likely slip where a blank or a decimal comma tells it), the value as UTF-8 that
// the console and the macro's message show each in their own way. An empty value is no
// setting, and no warning.
ChordBound ReadChordBound(const std::string& value, std::string& warning);

// The bound in model units for a text of the height.
double ChordBoundOf(const ChordBound& bound, double height);

}  // namespace vorntext
