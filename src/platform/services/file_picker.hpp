#pragma once

// The file and folder picker: filters by extension, excluded extensions and quick links set by
// the game, the desktop's own dialog (zenity or kdialog, started with an argument list, never
// through a shell, waited for on a worker thread) where one is installed, and the listing an
// in-game browser shows where none is.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MainThreadQueue;

struct PickerFilter {
  std::string name;                     // "Music"
  std::vector<std::string> extensions;  // ".mp3"; empty: every file
};

struct PickerLink {
  std::string name;
  std::string path;
};

struct PickerEntry {
  std::string name;
  std::filesystem::path path;
  bool folder = false;
};

class FilePicker {
 public:
  /// Sets the filters; `includeAllFiles` adds "All files" at the end.
  static void SetFilters(std::vector<PickerFilter> filters, bool includeAllFiles);
  /// The filter chosen at first: the first one that holds `extension`, else the first filter.
  static void SetDefaultFilter(const std::string& extension);
  /// Files with these extensions are never listed.
  static void SetExcludedExtensions(std::vector<std::string> extensions);
  static void AddQuickLink(const std::string& name, const std::string& path);
  /// Forgets filters, exclusions and links (tests).
  static void Reset();

  static const std::vector<PickerFilter>& filters();
  static const PickerFilter* defaultFilter();
  /// The quick links whose folder exists, then the home and Music folders of this desktop.
  static std::vector<PickerLink> QuickLinks();
  /// The user's Music folder ($XDG_MUSIC_DIR, else ~/Music), whether or not it exists.
  static std::filesystem::path MusicFolder();

  /// What the in-game browser lists in `folder`: its subfolders, then the files that pass the
  /// default filter and are not excluded, each group by name; hidden entries are left out.
  /// Nothing when the folder cannot be read.
  static std::vector<PickerEntry> List(const std::filesystem::path& folder);

  using Picked = std::function<void(std::optional<std::string> folder)>;
  /// Asks the desktop's dialog for a folder, starting in `start`; `done` runs on the main
  /// thread with the folder, or nothing when the player cancelled. Returns false (and `done`
  /// never runs) when this desktop has no dialog: the caller shows the in-game browser.
  static bool PickFolderWithSystemDialog(const std::string& start, Picked done, MainThreadQueue* queue = nullptr);
  /// Asks the desktop's dialog for one picture file (PNG), titled `title`, starting in
  /// `start`; like PickFolderWithSystemDialog otherwise.
  static bool PickPictureWithSystemDialog(const std::string& start, const std::string& title, Picked done,
                                          MainThreadQueue* queue = nullptr);
  /// The user's Pictures folder ($XDG_PICTURES_DIR, else ~/Pictures), whether or not it exists.
  static std::filesystem::path PicturesFolder();
  /// Turns the desktop's dialogs off or on (tests and screenshots use the in-game browser).
  static void UseSystemDialogs(bool use);
  /// Waits for the dialog workers (at exit and in tests).
  static void JoinAll();
};

}  // namespace platform
