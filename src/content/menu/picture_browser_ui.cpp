// The in-game picture browser for an own livery, used where the desktop has no file dialog of
// its own: the folders and PNG files of one folder a page at a time, up, the Pictures
// folder, cancel. Keys, pad and mouse all work it (a modal with a focus scope).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/folder_list_ui.hpp"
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

using Picked = std::function<void(std::optional<std::string>)>;

// The browser's state: who waits for the answer, and the folder's page.
class PictureBrowser : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Modal> modal;
  platform::Ref<FolderList> list;
  Picked done;

  void Open(Picked answer) {
    done = std::move(answer);
    std::error_code error;
    fs::path from = platform::FilePicker::PicturesFolder();
    if (!fs::is_directory(from, error)) from = from.parent_path();
    if (from.empty() || !fs::is_directory(from, error)) from = "/";
    if (platform::ui::Modal* m = modal.get()) m->gameObject().SetActive(true);
    if (FolderList* l = list.get()) l->Show(from);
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
  const platform::Ref<PictureBrowser> ref = browser;
  const auto call = [ref](auto&& f) {
    return [ref, f] {
      if (PictureBrowser* b = ref.get()) f(*b);
    };
  };
  platform::ui::Button* first_row = nullptr;
  FolderList* list = BuildFolderList(engine, parts, {"BarisGambar", "GambarNaik", "GambarSebelum", "GambarBerikut", "HalamanGambar"}, first_row);
  list->list = game::ListPictures;
  list->emptyNote = "(no pictures)";
  list->onFile = [ref](const fs::path& file) {
    if (PictureBrowser* b = ref.get()) b->Finish(file.string());
  };
  browser->list = list;
  std::vector<platform::Ref<platform::ui::Button>> focus{first_row};
  // Under the side column's Up and pages, the Pictures folder.
  ButtonAt(engine, "TautanPictures", parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -348.0f), Vec2(160.0f, 80.0f), "Pictures",
           [list = platform::Ref<FolderList>(list)] {
             game::SndPlayer::playClick();
             if (FolderList* l = list.get()) l->Show(platform::FilePicker::PicturesFolder());
           },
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
