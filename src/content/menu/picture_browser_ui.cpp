// The in-game picture browser for an own livery, used where the desktop has no file dialog of
// its own: the folders and PNG / JPEG files of one folder a page at a time, up, the Pictures
// folder, cancel. Keys, pad and mouse all work it (a modal with a focus scope).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/modal_ui.hpp"
#include "controls/snd_player.hpp"
#include "garage/livery_picture.hpp"
#include "platform/services/file_picker.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"

namespace content {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

constexpr int kRows = 5;
const platform::Color kFolderRow(0.20f, 0.30f, 0.42f, 1.0f);
const platform::Color kFileRow(0.20f, 0.24f, 0.28f, 1.0f);

using Picked = std::function<void(std::optional<std::string>)>;

// The browser's state: the folder shown, its entries, the page and who waits for the answer.
class PictureBrowser : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Modal> modal;
  platform::Ref<platform::ui::Text> where;
  platform::Ref<platform::ui::Text> pageText;
  std::vector<platform::Ref<GameObject>> rows;
  std::vector<platform::Ref<platform::ui::Text>> captions;
  fs::path folder;
  std::vector<platform::PickerEntry> entries;
  int page = 0;
  Picked done;

  void Open(Picked answer) {
    done = std::move(answer);
    std::error_code error;
    fs::path from = platform::FilePicker::PicturesFolder();
    if (!fs::is_directory(from, error)) from = from.parent_path();
    if (from.empty() || !fs::is_directory(from, error)) from = "/";
    if (platform::ui::Modal* m = modal.get()) m->gameObject().SetActive(true);
    Show(from);
  }
  void Show(const fs::path& to) {
    folder = to;
    entries = game::ListPictures(folder);
    page = 0;
    Refresh();
  }
  void Refresh() {
    const int pages = std::max(1, static_cast<int>((entries.size() + kRows - 1) / kRows));
    page = std::clamp(page, 0, pages - 1);
    if (where) where->text = folder.string();
    if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(pages) + (entries.empty() ? "  (no pictures)" : "");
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
    if (entry.folder) Show(entry.path);
    else Finish(entry.path.string());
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
  // Closes the browser, then answers (nothing when cancelled), once.
  void Finish(std::optional<std::string> path) {
    if (platform::ui::Modal* m = modal.get()) m->Close();
    Picked answer = std::exchange(done, nullptr);
    if (answer) answer(std::move(path));
  }
};

}  // namespace

std::function<void(std::function<void(std::optional<std::string>)>)> BuildPictureBrowser(platform::Engine& engine) {
  GameObject* canvas = MenuCanvas(engine, "CanvasGambar", 9);
  const ModalParts parts = ModalScreen(engine, "PanelPictureBrowser", canvas, Vec2(840.0f, 700.0f), "Own picture");
  auto* browser = parts.screen->AddComponent<PictureBrowser>();
  browser->modal = parts.modal;
  browser->where = LabelAt(engine, "Folder", parts.panel, Vec2(0.0f, 1.0f), Vec2(420.0f, -90.0f), Vec2(800.0f, 28.0f), "", 18);
  const platform::Ref<PictureBrowser> ref = browser;
  const auto call = [ref](auto&& f) {
    return [ref, f] {
      if (PictureBrowser* b = ref.get()) f(*b);
    };
  };
  std::vector<platform::Ref<platform::ui::Button>> focus;
  for (int i = 0; i < kRows; ++i) {
    GameObject* row = ButtonAt(engine, ("BarisGambar" + std::to_string(i)).c_str(), parts.panel, Vec2(0.5f, 1.0f),
                               Vec2(-80.0f, -150.0f - 84.0f * static_cast<float>(i)), Vec2(560.0f, 80.0f), "",
                               call([i](PictureBrowser& b) { b.Row(i); }), kFileRow);
    browser->rows.emplace_back(row);
    browser->captions.emplace_back(row->transform().Find("Text")->gameObject().GetComponent<platform::ui::Text>());
    if (i == 0) focus.emplace_back(row->GetComponent<platform::ui::Button>());
  }
  // The side column: up, the pages, the Pictures folder.
  ButtonAt(engine, "GambarNaik", parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -150.0f), Vec2(160.0f, 80.0f), "Up",
           call([](PictureBrowser& b) { b.Up(); }));
  ButtonAt(engine, "GambarSebelum", parts.panel, Vec2(1.0f, 1.0f), Vec2(-133.0f, -234.0f), Vec2(80.0f, 80.0f), "<",
           call([](PictureBrowser& b) { b.Page(-1); }));
  ButtonAt(engine, "GambarBerikut", parts.panel, Vec2(1.0f, 1.0f), Vec2(-47.0f, -234.0f), Vec2(80.0f, 80.0f), ">",
           call([](PictureBrowser& b) { b.Page(+1); }));
  browser->pageText = LabelAt(engine, "HalamanGambar", parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -290.0f), Vec2(160.0f, 24.0f), "", 16);
  ButtonAt(engine, "TautanPictures", parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -348.0f), Vec2(160.0f, 80.0f), "Pictures",
           call([](PictureBrowser& b) {
             game::SndPlayer::playClick();
             b.Show(platform::FilePicker::PicturesFolder());
           }),
           kFolderRow);
  GameObject* cancel = ButtonAt(engine, "BatalGambar", parts.panel, Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f), Vec2(260.0f, 80.0f), "Cancel",
                                call([](PictureBrowser& b) {
                                  game::SndPlayer::playClick();
                                  b.Finish(std::nullopt);
                                }),
                                kMenuGrey);
  focus.emplace_back(cancel->GetComponent<platform::ui::Button>());
  auto* scope = parts.screen->GetComponent<platform::ui::FocusScope>();
  scope->firstFocus = focus;
  scope->onCancel = call([](PictureBrowser& b) { b.Finish(std::nullopt); });

  return [ref](Picked done) {
    // The desktop's own dialog where there is one; its answer arrives on the main thread.
    if (platform::FilePicker::PickPictureWithSystemDialog("", "Select a PNG image", done)) return;
    if (PictureBrowser* b = ref.get()) b->Open(std::move(done));
    else done(std::nullopt);
  };
}

}  // namespace content
