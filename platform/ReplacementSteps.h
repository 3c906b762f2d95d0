// The steps of a file replacement (FileReplacement.h) that each system takes its own
// way (FileReplacementPosix.cpp, FileReplacementWindows.cpp), and the rule of the
// temporary files' names that both share.
#pragma once

#include <cstdio>
#include <string>

#include "platform/ReplacementFile.h"
#include "platform/SystemResult.h"

namespace vorntext::replacement_steps {

bool SyncToDisk(std::FILE* file);

// Puts the temporary file in the target's place in one step; the registration for a
// stop goes with its name.
SystemResult RenameOver(const ReplacementFile& replacement);

void RemoveTemporary(const ReplacementFile& replacement);

// Lets go of the target's folder (POSIX systems); nothing elsewhere.
void CloseFolder(ReplacementFile& replacement);

// The temporary files of earlier runs for the same target: "<target>.tmp-" and six
// characters, as both builds name them, but our own.
struct StaleTemporaryNames {
  std::string prefix;
  std::string own;
  bool operator()(const std::string& name) const {
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && name != own;
  }
};
StaleTemporaryNames StaleTemporaryNamesOf(const ReplacementFile& replacement);

}  // namespace vorntext::replacement_steps
