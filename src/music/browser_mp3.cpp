/*
 * Each component sets up the same static FilePicker when it wakes, giving it filters for its own
 * kind of file, an excluded list common to both and a quick link to one device folder.
 */
#include "music/browser_mp3.hpp"

#include "platform/services/file_picker.hpp"

namespace game {
namespace {

// Used by both set-ups, so a change here alters the music and the video picker alike.
const std::vector<std::string> kExcluded = {".lnk", ".tmp", ".zip", ".rar", ".exe"};

}  // namespace

void BrowserMP3::Awake() {
  using platform::FilePicker;
  FilePicker::SetFilters({{"Music", {".mp3"}}}, true);
  FilePicker::SetDefaultFilter(".mp3");
  FilePicker::SetExcludedExtensions(kExcluded);
  FilePicker::AddQuickLink("Music", "/storage/emulated/0/Music");
}

void BrowserVideo::Awake() {
  using platform::FilePicker;
  FilePicker::SetFilters({{"Video", {".avi", ".mp4", ".mpg", ".mpeg", ".wmv"}}}, true);
  // ".mp3" is none of the video filters: the first filter is chosen.
  FilePicker::SetDefaultFilter(".mp3");
  FilePicker::SetExcludedExtensions(kExcluded);
  FilePicker::AddQuickLink("Movies", "/storage/emulated/0/Movies");
}

}  // namespace game
