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
#include "text/ShownText.h"
#include "text/Utf8Text.h"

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

// A folder tree with more entries in the way than this is not read at all: each becomes
// a rule of the run's configuration.
constexpr std::size_t kMaxEntriesLeftOut = 1000;

// What a walk of font folders found, told without opening any file.
struct FolderWalk {
  // Entries that would stop a reader of the fonts: something that is neither a regular
  // file nor a folder (a FIFO, a socket, a device), a link into the system's device
  // trees, or a link back to a folder it stands in (fontconfig walks such a cycle ever
  // deeper).
  std::vector<std::string> blocking;
  // Further ways to a folder already walked (links to it).
  std::vector<std::string> repeated;
  // Folders that hold such an entry themselves, each with its other files and folders:
  // fontconfig opens every file of a folder it scans, so such a folder is scanned by
  // none and what else it holds is read entry by entry.
  struct Holding {
    std::string folder;
    std::vector<std::string> files;
    std::vector<std::string> folders;
  };
  std::vector<Holding> holding;

  std::size_t Size() const { return blocking.size() + repeated.size() + holding.size(); }
  std::set<std::string> HoldingFolders() const {
    std::set<std::string> folders;
    for (const Holding& h : holding) folders.insert(h.folder);
    return folders;
  }
};

// Walks the folder tree as a reader of fonts walks it: links are followed, never through
// an entry in the way; a folder reached twice is walked once, and one that may not be
// read is passed. fontconfig's reading leaves out names that begin with a dot (the
// kernel's font manager reads them).
void Walk(const std::string& top, bool asFontconfig, FolderWalk& found) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path start = fs::canonical(top, error);
  if (error) return;
  std::set<fs::path> walked = {start};
  // Folders to walk, each with the real folders that hold it (its way down from top).
  std::vector<std::pair<fs::path, std::vector<fs::path>>> pending = {{fs::path(top), {start}}};
  while (!pending.empty() && found.Size() <= kMaxEntriesLeftOut) {
    const auto [folder, above] = pending.back();
    pending.pop_back();
    FolderWalk::Holding here{folder.string(), {}, {}};
    bool holds = false;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
      const fs::path& entry = it->path();
      if (asFontconfig && entry.filename().string().rfind('.', 0) == 0) continue;
      std::error_code unreadable;
      const fs::file_status status = fs::status(entry, unreadable);
      if (unreadable) continue;  // a dangling link is opened by no one
      if (fs::is_symlink(fs::symlink_status(entry, unreadable))) {
        const fs::path target = fs::canonical(entry, unreadable);
        if (unreadable) continue;
        if (InSystemTree(target) || std::find(above.begin(), above.end(), target) != above.end()) {
          found.blocking.push_back(entry.string());
          holds = true;
          continue;
        }
      }
      if (fs::is_directory(status)) {
        const fs::path real = fs::canonical(entry, unreadable);
        if (unreadable) continue;
        if (!walked.insert(real).second) {
          found.repeated.push_back(entry.string());
          continue;
        }
        here.folders.push_back(entry.string());
        std::vector<fs::path> way = above;
        way.push_back(real);
        pending.emplace_back(entry, std::move(way));
      } else if (fs::is_regular_file(status)) {
        here.files.push_back(entry.string());
      } else {
        found.blocking.push_back(entry.string());
        holds = true;
      }
    }
    error.clear();  // an unreadable folder costs its own entries only
    if (holds) found.holding.push_back(std::move(here));
  }
}

// Whether a piece of a name can stand in the configuration's XML as it is: UTF-8, and
// no control character but TAB and LF (XML reads a CR as LF, and has no other C0
// character).
bool XmlCarries(const TextPiece& piece) {
  return !piece.bad && (piece.character >= 0x20 || piece.character == '\t' || piece.character == '\n');
}

bool FitsXml(const std::string& name) {
  for (std::size_t at = 0; at < name.size();) {
    const TextPiece piece = NextUtf8Piece(name, at);
    at += piece.length;
    if (!XmlCarries(piece)) return false;
  }
  return true;
}

// A name as a glob of the configuration: each byte that XML cannot carry as "?", which
// matches that byte, so that the rule still matches the name.
std::string GlobOf(const std::string& name) {
  std::string glob;
  for (std::size_t at = 0; at < name.size();) {
    const TextPiece piece = NextUtf8Piece(name, at);
    at += piece.length;
    glob += XmlCarries(piece) ? name.substr(piece.offset, piece.length) : std::string(piece.length, '?');
  }
  return EscapedForXml(glob);
}

// The configuration's rules that keep fontconfig's scan off what the walk found: a
// folder it was told to read that holds an entry in the way is dropped from its
// folders; every other such folder, each entry in the way and each further way to a
// folder is rejected, which fontconfig holds against every folder before it walks into
// it. A glob's "*" and "?" in a name only widen what is left out. A folder to read
// again whose name XML cannot carry is left out too (unread): it is added to unread.
std::string RulesOf(const FolderWalk& walk, const std::set<std::string>& dropped,
                    const std::vector<std::string>& folders, std::vector<std::string>& unread) {
  std::string xml = "<?xml version=\"1.0\"?><fontconfig>";
  if (std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return dropped.count(f) > 0; })) {
    xml += "<reset-dirs/>";
    for (const std::string& folder : folders) {
      if (dropped.count(folder)) continue;
      if (FitsXml(folder)) {
        xml += "<dir>" + EscapedForXml(folder) + "</dir>";
      } else {
        unread.push_back(folder);
      }
    }
  }
  xml += "<selectfont><rejectfont>";
  for (const auto* list : {&walk.blocking, &walk.repeated}) {
    for (const std::string& entry : *list) xml += "<glob>" + GlobOf(entry) + "</glob>";
  }
  for (const std::string& folder : dropped) xml += "<glob>" + GlobOf(folder) + "</glob>";
  return xml + "</rejectfont></selectfont></fontconfig>";
}

// What the folders left out hold besides the entries in the way, read as the
// application's own fonts; a folder that itself holds such an entry is read so on its
// own.
void AddWhatTheLeftOutFoldersHold(FcConfig* config, const FolderWalk& walk, const std::set<std::string>& dropped) {
  for (const FolderWalk::Holding& holding : walk.holding) {
    for (const std::string& file : holding.files) {
      FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    }
    for (const std::string& folder : holding.folders) {
      if (!dropped.count(folder)) FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str()));
    }
  }
}

struct Loaded {
  FontconfigOwned<FcConfig> config;
  std::vector<std::string> leftOut;
};

Loaded Load() {
  Loaded loaded;
  FcConfig* parsed = nullptr;
  WithFontconfigMessagesLogged([&parsed] { parsed = FcInitLoadConfig(); });
  FontconfigOwned<FcConfig> config(parsed);
  std::vector<std::string> fontconfigFolders;
  if (config) {
    const FontconfigOwned<FcStrList> list(FcConfigGetFontDirs(config.get()));
    while (const FcChar8* folder = list ? FcStrListNext(list.get()) : nullptr) {
      fontconfigFolders.push_back(reinterpret_cast<const char*>(folder));
    }
  }
  // First as the manager would read them, which sees every entry fontconfig sees.
  std::set<std::string> folders(std::begin(kManagerDefaultFolders), std::end(kManagerDefaultFolders));
  folders.insert(fontconfigFolders.begin(), fontconfigFolders.end());
  FolderWalk asManager;
  for (const std::string& folder : folders) Walk(folder, false, asManager);
  loaded.leftOut = std::move(asManager.blocking);
  bool built = false;
  FolderWalk asFontconfig;
  std::set<std::string> leftOutFolders;
  if (config && !loaded.leftOut.empty()) {
    for (const std::string& folder : fontconfigFolders) Walk(folder, true, asFontconfig);
    if (asFontconfig.Size() > kMaxEntriesLeftOut) return loaded;
    leftOutFolders = asFontconfig.HoldingFolders();
    const std::string rules = RulesOf(asFontconfig, leftOutFolders, fontconfigFolders, loaded.leftOut);
    WithFontconfigMessagesLogged([&] {
      built = FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
    });
    if (!built) return loaded;
  }
  if (config) WithFontconfigMessagesLogged([&] { built = FcConfigBuildFonts(config.get()) == FcTrue; });
  if (!built) return loaded;
  WithFontconfigMessagesLogged([&] { AddWhatTheLeftOutFoldersHold(config.get(), asFontconfig, leftOutFolders); });
  loaded.config = std::move(config);
  return loaded;
}

const Loaded& RunLoaded() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

FcConfig* RunFontconfig() { return RunLoaded().config.get(); }

std::optional<std::string> FontFileThatBlocks() {
  const std::vector<std::string>& leftOut = RunLoaded().leftOut;
  return leftOut.empty() ? std::nullopt : std::optional<std::string>(leftOut.front());
}

}  // namespace vorntext
