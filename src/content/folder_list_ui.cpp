/*
 * Shows a folder's entries five at a time and turns clicks into navigation. Show loads a folder
 * and starts at its first page, Page moves within the loaded entries, and both end in Refresh,
 * which alone writes to the controls. BuildFolderList creates the controls and wires them up, but
 * the list stays blank until the caller has set `list` and `onFile` and called Show.
 */
#include "content/folder_list_ui.hpp"

#include <algorithm>
#include <string>

#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"
#include "platform/ui/image.hpp"

namespace content {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

}  // namespace

void FolderList::Show(const fs::path& to) {
  folder = to;
  entries = list ? list(folder) : std::vector<platform::PickerEntry>{};
  page = 0;
  Refresh();
}

void FolderList::Refresh() {
  // Rounds up, so 11 entries give (11 + 4) / 5 = 3 pages; an empty folder still counts as one.
  const int pages = std::max(1, static_cast<int>((entries.size() + kRows - 1) / kRows));
  // Page may step past either end; the clamp here brings it back.
  page = std::clamp(page, 0, pages - 1);
  if (where) where->text = folder.string();
  if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(pages) + (entries.empty() ? "  " + emptyNote : "");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(page * kRows) + i;
    GameObject* row = rows[i].get();
    if (!row) continue;
    row->SetActive(at < entries.size());
    if (at >= entries.size()) continue;
    const platform::PickerEntry& e = entries[at];
    // `captions` runs parallel to `rows`, so both must be filled in the same order.
    if (platform::ui::Text* t = captions[i].get()) t->text = e.folder ? "[" + e.name + "]" : e.name;
    if (auto* image = row->GetComponent<platform::ui::Image>()) image->color = e.folder ? kFolderRow : kFileRow;
  }
}

void FolderList::Row(int i) {
  const std::size_t at = static_cast<std::size_t>(page * kRows + i);
  if (at >= entries.size()) return;
  game::SndPlayer::playClick();
  // Copied because Show replaces `entries`, which would leave a reference into it dangling during
  // the call.
  const platform::PickerEntry entry = entries[at];
  if (entry.folder) Show(entry.path);
  else if (onFile) onFile(entry.path);
}

void FolderList::Up() {
  game::SndPlayer::playClick();
  // A root directory is its own parent, so the comparison stops there; a bare relative name has no
  // parent at all.
  if (folder.has_parent_path() && folder.parent_path() != folder) Show(folder.parent_path());
}

void FolderList::Page(int step) {
  game::SndPlayer::playClick();
  page += step;
  Refresh();
}

FolderList* BuildFolderList(platform::Engine& engine, const ModalParts& parts, const FolderListNames& names,
                            platform::ui::Button*& firstRow) {
  auto* list = parts.screen->AddComponent<FolderList>();
  list->where = LabelAt(engine, "Folder", parts.panel, Vec2(0.0f, 1.0f), Vec2(420.0f, -90.0f), Vec2(800.0f, 28.0f), "", 18);
  // The handlers hold a Ref instead of the raw pointer, so a click after the list is gone does
  // nothing.
  const platform::Ref<FolderList> ref = list;
  const auto call = [ref](auto&& f) {
    return [ref, f] {
      if (FolderList* l = ref.get()) f(*l);
    };
  };
  for (int i = 0; i < FolderList::kRows; ++i) {
    GameObject* row = ButtonAt(engine, (names.row + std::to_string(i)).c_str(), parts.panel, Vec2(0.5f, 1.0f),
                               Vec2(-80.0f, -150.0f - 84.0f * static_cast<float>(i)), Vec2(560.0f, 80.0f), "",
                               call([i](FolderList& l) { l.Row(i); }), kFileRow);
    list->rows.emplace_back(row);
    // Relies on ButtonAt giving each button a child named "Text".
    list->captions.emplace_back(row->transform().Find("Text")->gameObject().GetComponent<platform::ui::Text>());
    if (i == 0) firstRow = row->GetComponent<platform::ui::Button>();
  }
  ButtonAt(engine, names.up, parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -150.0f), Vec2(160.0f, 80.0f), "Up",
           call([](FolderList& l) { l.Up(); }));
  ButtonAt(engine, names.previous, parts.panel, Vec2(1.0f, 1.0f), Vec2(-133.0f, -234.0f), Vec2(80.0f, 80.0f), "<",
           call([](FolderList& l) { l.Page(-1); }));
  ButtonAt(engine, names.next, parts.panel, Vec2(1.0f, 1.0f), Vec2(-47.0f, -234.0f), Vec2(80.0f, 80.0f), ">",
           call([](FolderList& l) { l.Page(+1); }));
  list->pageText = LabelAt(engine, names.page, parts.panel, Vec2(1.0f, 1.0f), Vec2(-90.0f, -290.0f), Vec2(160.0f, 24.0f), "", 16);
  return list;
}

}  // namespace content
