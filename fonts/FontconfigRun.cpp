// RunFontconfig, and FontFileThatBlocks on Linux: the folders checked are those that
// fontconfig's configuration names and the kernel's font manager's default folders,
// both of which are read file by file.
#include "fonts/FontconfigRun.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fonts/FontFolders.h"
#include "fonts/FontconfigMessages.h"
#include "fonts/FontconfigOwned.h"

namespace vorntext {
namespace {

// Where a link leads that no reader of fonts may follow: into the system's device,
// process and kernel trees, endless or never ending files all.
bool InSystemTree(const std::filesystem::path& target) {
  for (const char* tree : {"/dev", "/proc", "/sys"}) {
    const std::string t = target.string();
    if (t == tree || t.rfind(std::string(tree) + "/", 0) == 0) return true;
  }
  return false;
}

// The first entry below the folder that would stop a reader of the fonts, told without
// opening any file: something that is neither a regular file nor a folder (a FIFO, a
// socket, a device), a link into the system's device trees, or a link back to a folder
// it stands in (fontconfig walks such a cycle ever deeper). Links are followed as
// fontconfig follows them; a folder reached twice is walked once, and one that may not
// be read is passed, as fontconfig passes it.
std::optional<std::string> FirstBlockingEntry(const std::string& top) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path start = fs::canonical(top, error);
  if (error) return std::nullopt;
  std::set<fs::path> walked = {start};
  // Folders to walk, each with the real folders that hold it (its way down from top).
  std::vector<std::pair<fs::path, std::vector<fs::path>>> pending = {{fs::path(top), {start}}};
  while (!pending.empty()) {
    const auto [folder, above] = pending.back();
    pending.pop_back();
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
      const fs::path& entry = it->path();
      std::error_code unreadable;
      const fs::file_status status = fs::status(entry, unreadable);
      if (unreadable) continue;  // a dangling link is opened by no one
      if (fs::is_symlink(fs::symlink_status(entry, unreadable))) {
        const fs::path target = fs::canonical(entry, unreadable);
        if (unreadable) continue;
        if (InSystemTree(target)) return entry.string();
        if (std::find(above.begin(), above.end(), target) != above.end()) return entry.string();
      }
      if (fs::is_directory(status)) {
        const fs::path real = fs::canonical(entry, unreadable);
        if (unreadable || !walked.insert(real).second) continue;
        std::vector<fs::path> way = above;
        way.push_back(real);
        pending.emplace_back(entry, std::move(way));
      } else if (!fs::is_regular_file(status)) {
        return entry.string();
      }
    }
    error.clear();  // an unreadable folder costs its own entries only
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
