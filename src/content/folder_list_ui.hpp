#pragma once

// The page of a folder that the in-game browsers show (the music folder's, the own livery
// picture's): the folder's path, five rows of its entries (folders first, in their own colour),
// Up and the page buttons with the page count. Choosing a folder opens it; choosing a file
// hands it to the browser.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/modal_ui.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/services/file_picker.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace content {

/// The colours of a folder's row (and of the buttons that open a folder) and of a file's.
inline const platform::Color kFolderRow(0.20f, 0.30f, 0.42f, 1.0f);
inline const platform::Color kFileRow(0.20f, 0.24f, 0.28f, 1.0f);

class FolderList : public platform::Behaviour {
 public:
  static constexpr int kRows = 5;

  /// What a folder shows (folders first), and what a chosen file does.
  std::function<std::vector<platform::PickerEntry>(const std::filesystem::path&)> list;
  std::function<void(const std::filesystem::path&)> onFile;
  /// Beside the page count of a folder that shows nothing.
  std::string emptyNote;

  platform::Ref<platform::ui::Text> where;
  platform::Ref<platform::ui::Text> pageText;
  std::vector<platform::Ref<platform::GameObject>> rows;
  std::vector<platform::Ref<platform::ui::Text>> captions;
  std::filesystem::path folder;
  std::vector<platform::PickerEntry> entries;
  int page = 0;

  void Show(const std::filesystem::path& to);
  void Refresh();
  void Row(int i);
  void Up();
  void Page(int step);
};

/// The names of a list's controls, so that each browser keeps its own.
struct FolderListNames {
  const char* row;  // numbered from 0
  const char* up;
  const char* previous;
  const char* next;
  const char* page;
};

/// Builds the list on the modal's panel, its side column (Up, the pages) at the panel's right;
/// the first row is the one to focus first.
FolderList* BuildFolderList(platform::Engine& engine, const ModalParts& parts, const FolderListNames& names,
                            platform::ui::Button*& firstRow);

}  // namespace content
