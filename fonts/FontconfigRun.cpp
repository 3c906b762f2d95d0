// RunFontconfig, and FontFileThatBlocks on Linux: the folders checked are those that
// fontconfig's configuration names and the kernel's font manager's default folders,
// both of which are read file by file.
#include "fonts/FontconfigRun.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "fonts/FontFolders.h"
#include "fonts/FontconfigMessages.h"
#include "fonts/FontconfigOwned.h"

namespace vorntext {
namespace {

// The first entry below the folder that is neither a regular file nor a folder, told
// without opening any file.
std::optional<std::string> FirstBlockingEntry(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // The type of what a link names; a dangling link is opened by no one.
    const fs::file_status status = fs::status(it->path(), error);
    if (error) {
      error.clear();
      continue;
    }
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) return it->path().string();
  }
  return std::nullopt;
}

struct Loaded {
  FontconfigOwned<FcConfig> config;
  std::optional<std::string> fileThatBlocks;
};

Loaded Load() {
  Loaded loaded;
  FcConfig* parsed = nullptr;
  WithFontconfigMessagesLogged([&parsed] { parsed = FcInitLoadConfig(); });
  FontconfigOwned<FcConfig> config(parsed);
  std::set<std::string> folders(std::begin(kManagerDefaultFolders), std::end(kManagerDefaultFolders));
  if (config) {
    const FontconfigOwned<FcStrList> list(FcConfigGetFontDirs(config.get()));
    while (const FcChar8* folder = list ? FcStrListNext(list.get()) : nullptr) {
      folders.insert(reinterpret_cast<const char*>(folder));
    }
  }
  for (const std::string& folder : folders) {
    if ((loaded.fileThatBlocks = FirstBlockingEntry(folder))) return loaded;
  }
  bool built = false;
  if (config) WithFontconfigMessagesLogged([&] { built = FcConfigBuildFonts(config.get()) == FcTrue; });
  if (built) loaded.config = std::move(config);
  return loaded;
}

const Loaded& RunLoaded() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

FcConfig* RunFontconfig() { return RunLoaded().config.get(); }

std::optional<std::string> FontFileThatBlocks() { return RunLoaded().fileThatBlocks; }

}  // namespace vorntext
