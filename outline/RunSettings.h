// RunSettings: what a plant sets for every run outside the job file, read once at
// start-up and handed to the geometry stage: today its own chord bound (VORNTEXT_BOUND,
// glyphs/ChordBound.h). A value that is none leaves its setting unset and says why in
// the settings' own warnings, which a run shows after the job file's, on the console
// and in the macro. A new setting is a field here, its reading in RunSettings.cpp, and
// its use where the stage or the writer takes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "glyphs/ChordBound.h"

namespace vorntext {

struct RunSettings {
  ChordBound bound;
  std::vector<std::string> warnings;
};

// environment: a variable's value, empty when it is unset.
RunSettings ReadRunSettings(const std::function<std::string(const char* name)>& environment);

}  // namespace vorntext
