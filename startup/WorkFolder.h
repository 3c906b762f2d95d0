// Paths in the PDMS user's work folder. The folder value is used as it stands and the
// file name is joined to it with the platform's separator (platform/Platform.h): nothing is
// added, removed or normalised, so a folder ending in a separator gives two in a row.
#pragma once

#include <string>

namespace vorntext {

inline constexpr const char* kJobFileName = "VornText.dat";
inline constexpr const char* kMacroFileName = "VornText.mac";

std::string WorkFilePath(const std::string& folder, const char* fileName);

// What is wrong with a PDMSUSER value that names no folder, in words for the message of
// a job file that cannot be read: "PDMSUSER ends in a blank", "PDMSUSER is in double
// quotes", "PDMSUSER names a file, not a folder"; empty when the value names a folder
// or nothing can be said. No other folder is guessed.
std::string WorkFolderProblem(const std::string& folder);

}  // namespace vorntext
