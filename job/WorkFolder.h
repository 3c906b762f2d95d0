// Paths in the PDMS user's work folder. The folder value is used as it stands and the
// file name is joined to it with the platform's separator (platform/Platform.h): nothing is
// added, removed or normalised, so a folder ending in a separator gives two in a row.
#pragma once

#include <string>

namespace vorntext {

inline constexpr const char* kJobFileName = "VornText.dat";
inline constexpr const char* kMacroFileName = "VornText.mac";

std::string WorkFilePath(const std::string& folder, const char* fileName);

}  // namespace vorntext
