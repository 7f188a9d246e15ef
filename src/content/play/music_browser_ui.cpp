/*
 * Lets the player choose the music folder and hands the choice to the MP3 player. The returned
 * function is the way in: it tries the system's folder dialog first and opens the built-in modal
 * only when there is none. Both routes end in Use(), which reloads the songs, stores the folder in
 * the preferences and closes the modal. The callbacks share one reference to the browser and do
 * nothing when it is gone.
 */
#include "content/play/music_browser_ui.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/folder_list_ui.hpp"
#include "content/modal_ui.hpp"
#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"
#include "music/mp3_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/services/file_picker.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

// The browser's state: the player it sets the folder of, and the folder's page.
class FolderBrowser : public platform::Behaviour {
 public:
  platform::Ref<game::MP3Manager> player;
  platform::Ref<platform::ui::Modal> modal;
  platform::Ref<FolderList> list;

  // Falls back step by step: the given folder, then the music folder, then the root. The
  // error_code form of is_directory returns false for an unreadable path instead of throwing.
  void Open(const fs::path& start) {
    std::error_code error;
    fs::path from = start;
    if (from.empty() || !fs::is_directory(from, error)) from = platform::FilePicker::MusicFolder();
    if (!fs::is_directory(from, error)) from = "/";
    if (GameObject* screen = modal ? &modal->gameObject() : nullptr) screen->SetActive(true);
    if (FolderList* l = list.get()) l->Show(from);
  }
  fs::path Folder() const { return list ? list->folder : fs::path(); }
  // Takes the shown folder as the music folder; a file chosen in it is shown as the current song.
  void Use(const std::string& file = {}) {
    const fs::path folder = Folder();
    if (game::MP3Manager* p = player.get()) {
      if (p->FileDir) p->FileDir->text = folder.string();
      // The old index could lie beyond the end of the new folder's list, so it goes back to the
      // first song before loading.
      p->currentSong_index = 0;
      p->LoadSongs();
      platform::PlayerPrefs::SetString("FolderMP3", folder.string());
      // Must come after LoadSongs, since it searches the new list. A file that is not in the list
      // leaves the index at 0, yet its path is still passed on.
      if (!file.empty()) {
        for (std::size_t i = 0; i < p->songs.size(); ++i) {
          if (p->songs[i] == fs::path(file)) p->currentSong_index = static_cast<int>(i);
        }
        p->setSongPath_Change(file);
      }
    }
    platform::Log::Info("Music folder: {}", folder.string());
    // Runs with or without a player, and also after the system dialog, when the modal was never
    // opened.
    Close();
  }
  void Close() {
    if (platform::ui::Modal* m = modal.get()) m->Close();
  }
};

}  // namespace

std::function<void()> BuildMusicBrowser(platform::Engine& engine, GameObject* canvas, game::MP3Manager& player) {
  const ModalParts parts = ModalScreen(engine, "PanelFolderBrowser", canvas, Vec2(840.0f, 700.0f), "Music folder");
  // Holds the drive still while the folder is being chosen.
  parts.modal->pausesGame = true;
  auto* browser = parts.screen->AddComponent<FolderBrowser>();
  browser->player = &player;
  browser->modal = parts.modal;
  const platform::Ref<FolderBrowser> ref = browser;
  // Wraps an action on the browser as a plain callback; the action is copied in, so it may outlive
  // this function.
  const auto call = [ref](auto&& f) {
    return [ref, f] {
      if (FolderBrowser* b = ref.get()) f(*b);
    };
  };
  // Filled in by BuildFolderList, so the focus list below can be made only after that call.
  platform::ui::Button* first_row = nullptr;
  FolderList* list = BuildFolderList(engine, parts, {"Baris", "TombolNaik", "TombolHalamanSebelum", "TombolHalamanBerikut", "Halaman"}, first_row);
  list->list = [](const fs::path& folder) { return platform::FilePicker::List(folder); };
  list->emptyNote = "(empty)";
  // Choosing a song takes its folder too: there is no separate confirmation.
  list->onFile = [ref](const fs::path& file) {
    if (FolderBrowser* b = ref.get()) b->Use(file.string());
  };
  browser->list = list;
  std::vector<platform::Ref<platform::ui::Button>> focus{first_row};
  // Under the side column's Up and pages, the quick links.
  float y = -348.0f;
  for (const platform::PickerLink& link : platform::FilePicker::QuickLinks()) {
    // Room for three links: y takes -348, -434 and -520, and the next, -606, ends the loop.
    if (y < -520.0f) break;
    // A copy for the callback, because the link itself is gone once the loop is over.
    const fs::path target = link.path;
    ButtonAt(engine, ("Tautan" + link.name).c_str(), parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, y), Vec2(160.0f, 80.0f),
             link.name.c_str(), call([target](FolderBrowser& b) {
               game::SndPlayer::playClick();
               if (FolderList* l = b.list.get()) l->Show(target);
             }),
             kFolderRow);
    y -= 86.0f;
  }
  GameObject* use = ButtonAt(engine, "TombolPakaiFolder", parts.panel, Vec2(0.5f, 0.0f), Vec2(150.0f, 50.0f), Vec2(260.0f, 80.0f),
                             "Use this folder", call([](FolderBrowser& b) {
                               game::SndPlayer::playClick();
                               b.Use();
                             }),
                             platform::Color(0.18f, 0.62f, 0.30f, 1.0f));
  ButtonAt(engine, "TombolBatalFolder", parts.panel, Vec2(0.5f, 0.0f), Vec2(-150.0f, 50.0f), Vec2(260.0f, 80.0f), "Cancel",
           call([](FolderBrowser& b) {
             game::SndPlayer::playClick();
             b.Close();
           }),
           platform::Color(0.25f, 0.28f, 0.33f, 1.0f));
  focus.emplace_back(use->GetComponent<platform::ui::Button>());
  auto* scope = parts.screen->GetComponent<platform::ui::FocusScope>();
  scope->firstFocus = focus;
  // Escape leaves the folder, songs and preferences as they were, like the Cancel button but
  // without the click.
  scope->onCancel = call([](FolderBrowser& b) { b.Close(); });

  const platform::Ref<game::MP3Manager> music = &player;
  return [ref, music] {
    FolderBrowser* b = ref.get();
    game::MP3Manager* p = music.get();
    if (!b || !p) return;
    // The label's text doubles as the current folder. Without a label the start is empty, which
    // sends Open() to the music folder.
    const std::string start = p->FileDir ? p->FileDir->text : std::string();
    // The desktop's own dialog where there is one; its answer arrives on the main thread.
    const bool asked = platform::FilePicker::PickFolderWithSystemDialog(start, [ref](std::optional<std::string> picked) {
      // Looked up again because the answer may come long after the request. No value means the
      // dialog was cancelled, and nothing changes.
      FolderBrowser* browser = ref.get();
      if (!browser || !picked) return;
      // Sets the folder without showing its page, as Use() reads it from the list and the modal is
      // not open.
      if (FolderList* l = browser->list.get()) l->folder = *picked;
      browser->Use();
    });
    if (!asked) b->Open(start);
  };
}

}  // namespace content
