#include "content/play/music_browser_ui.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

constexpr int kRows = 5;
const platform::Color kFolderRow(0.20f, 0.30f, 0.42f, 1.0f);
const platform::Color kFileRow(0.20f, 0.24f, 0.28f, 1.0f);

// The browser's state: the folder shown, its entries and the page.
class FolderBrowser : public platform::Behaviour {
 public:
  platform::Ref<game::MP3Manager> player;
  platform::Ref<platform::ui::Modal> modal;
  platform::Ref<platform::ui::Text> where;
  platform::Ref<platform::ui::Text> pageText;
  std::vector<platform::Ref<GameObject>> rows;
  std::vector<platform::Ref<platform::ui::Text>> captions;
  fs::path folder;
  std::vector<platform::PickerEntry> entries;
  int page = 0;

  void Open(const fs::path& start) {
    std::error_code error;
    fs::path from = start;
    if (from.empty() || !fs::is_directory(from, error)) from = platform::FilePicker::MusicFolder();
    if (!fs::is_directory(from, error)) from = "/";
    if (GameObject* screen = modal ? &modal->gameObject() : nullptr) screen->SetActive(true);
    Show(from);
  }
  void Show(const fs::path& to) {
    folder = to;
    entries = platform::FilePicker::List(folder);
    page = 0;
    Refresh();
  }
  void Refresh() {
    const int pages = std::max(1, static_cast<int>((entries.size() + kRows - 1) / kRows));
    page = std::clamp(page, 0, pages - 1);
    if (where) where->text = folder.string();
    if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(pages) + (entries.empty() ? "  (empty)" : "");
    for (int i = 0; i < kRows; ++i) {
      const std::size_t at = static_cast<std::size_t>(page * kRows + i);
      GameObject* row = rows[static_cast<std::size_t>(i)].get();
      if (!row) continue;
      row->SetActive(at < entries.size());
      if (at >= entries.size()) continue;
      const platform::PickerEntry& e = entries[at];
      if (platform::ui::Text* t = captions[static_cast<std::size_t>(i)].get()) t->text = e.folder ? "[" + e.name + "]" : e.name;
      if (auto* image = row->GetComponent<platform::ui::Image>()) image->color = e.folder ? kFolderRow : kFileRow;
    }
  }
  void Row(int i) {
    const std::size_t at = static_cast<std::size_t>(page * kRows + i);
    if (at >= entries.size()) return;
    game::SndPlayer::playClick();
    const platform::PickerEntry entry = entries[at];
    if (entry.folder) {
      Show(entry.path);
    } else {
      Use(entry.path.string());
    }
  }
  void Up() {
    game::SndPlayer::playClick();
    if (folder.has_parent_path() && folder.parent_path() != folder) Show(folder.parent_path());
  }
  void Page(int step) {
    game::SndPlayer::playClick();
    page += step;
    Refresh();
  }
  // Takes the shown folder as the music folder; a file chosen in it is shown as the current song.
  void Use(const std::string& file = {}) {
    if (game::MP3Manager* p = player.get()) {
      if (p->FileDir) p->FileDir->text = folder.string();
      p->currentSong_index = 0;
      p->LoadSongs();
      platform::PlayerPrefs::SetString("FolderMP3", folder.string());
      if (!file.empty()) {
        for (std::size_t i = 0; i < p->songs.size(); ++i) {
          if (p->songs[i] == fs::path(file)) p->currentSong_index = static_cast<int>(i);
        }
        p->setSongPath_Change(file);
      }
    }
    platform::Log::Info("Music folder: {}", folder.string());
    Close();
  }
  void Close() {
    if (platform::ui::Modal* m = modal.get()) m->Close();
  }
};

}  // namespace

std::function<void()> BuildMusicBrowser(platform::Engine& engine, GameObject* canvas, game::MP3Manager& player) {
  const ModalParts parts = ModalScreen(engine, "PanelFolderBrowser", canvas, Vec2(840.0f, 700.0f), "Music folder");
  parts.modal->pausesGame = true;
  auto* browser = parts.screen->AddComponent<FolderBrowser>();
  browser->player = &player;
  browser->modal = parts.modal;
  browser->where = LabelAt(engine, "Folder", parts.panel, Vec2(0.0f, 1.0f), Vec2(420.0f, -90.0f), Vec2(800.0f, 28.0f), "", 18);
  const platform::Ref<FolderBrowser> ref = browser;
  const auto call = [ref](auto&& f) {
    return [ref, f] {
      if (FolderBrowser* b = ref.get()) f(*b);
    };
  };
  std::vector<platform::Ref<platform::ui::Button>> focus;
  for (int i = 0; i < kRows; ++i) {
    GameObject* row = ButtonAt(engine, ("Baris" + std::to_string(i)).c_str(), parts.panel, Vec2(0.5f, 1.0f),
                               Vec2(-80.0f, -150.0f - 84.0f * static_cast<float>(i)), Vec2(560.0f, 80.0f), "",
                               call([i](FolderBrowser& b) { b.Row(i); }), kFileRow);
    browser->rows.emplace_back(row);
    browser->captions.emplace_back(row->transform().Find("Text")->gameObject().GetComponent<platform::ui::Text>());
    if (i == 0) focus.emplace_back(row->GetComponent<platform::ui::Button>());
  }
  // The side column: up, the pages, the quick links.
  ButtonAt(engine, "TombolNaik", parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -150.0f), Vec2(160.0f, 80.0f), "Up",
           call([](FolderBrowser& b) { b.Up(); }));
  ButtonAt(engine, "TombolHalamanSebelum", parts.panel, Vec2(1.0f, 1.0f), Vec2(-133.0f, -234.0f), Vec2(80.0f, 80.0f), "<",
           call([](FolderBrowser& b) { b.Page(-1); }));
  ButtonAt(engine, "TombolHalamanBerikut", parts.panel, Vec2(1.0f, 1.0f), Vec2(-47.0f, -234.0f), Vec2(80.0f, 80.0f), ">",
           call([](FolderBrowser& b) { b.Page(+1); }));
  browser->pageText = LabelAt(engine, "Halaman", parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -290.0f), Vec2(160.0f, 24.0f), "", 16);
  float y = -348.0f;
  for (const platform::PickerLink& link : platform::FilePicker::QuickLinks()) {
    if (y < -520.0f) break;
    const fs::path target = link.path;
    ButtonAt(engine, ("Tautan" + link.name).c_str(), parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, y), Vec2(160.0f, 80.0f),
             link.name.c_str(), call([target](FolderBrowser& b) {
               game::SndPlayer::playClick();
               b.Show(target);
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
  scope->onCancel = call([](FolderBrowser& b) { b.Close(); });

  const platform::Ref<game::MP3Manager> music = &player;
  return [ref, music] {
    FolderBrowser* b = ref.get();
    game::MP3Manager* p = music.get();
    if (!b || !p) return;
    const std::string start = p->FileDir ? p->FileDir->text : std::string();
    // The desktop's own dialog where there is one; its answer arrives on the main thread.
    const bool asked = platform::FilePicker::PickFolderWithSystemDialog(start, [ref](std::optional<std::string> picked) {
      FolderBrowser* browser = ref.get();
      if (!browser || !picked) return;
      browser->folder = *picked;
      browser->Use();
    });
    if (!asked) b->Open(start);
  };
}

}  // namespace content
