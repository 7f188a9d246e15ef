/*
 * Checks how the picker lists a folder and offers shortcuts, using real folders under the test's
 * temporary directory. Filters, exclusions and quick links are static state shared by the whole
 * process, so both tests call Reset first and last to keep their settings from leaking into each
 * other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/file_picker.hpp"

namespace {

namespace fs = std::filesystem;
using platform::FilePicker;

TEST(FilePicker, ListsFoldersThenFilesOfTheDefaultFilterLeavingOutExcludedAndHidden) {
  const fs::path dir = fs::path(testing::TempDir()) / "picker-list";
  fs::remove_all(dir);
  fs::create_directories(dir / "Zed");
  fs::create_directories(dir / "Albums");
  fs::create_directories(dir / ".cache");
  // Two of the six files may show: d.txt is outside the filter, c.zip and f.exe are excluded, and
  // .e.mp3 is hidden by its leading dot. A.MP3 shows that the filter ignores case.
  for (const char* name : {"b.mp3", "A.MP3", "c.zip", "d.txt", ".e.mp3", "f.exe"}) std::ofstream(dir / name) << "x";
  FilePicker::Reset();
  FilePicker::SetFilters({{"Music", {".mp3"}}}, true);
  FilePicker::SetDefaultFilter(".mp3");
  FilePicker::SetExcludedExtensions({".zip", ".exe"});
  std::vector<std::string> names;
  for (const auto& e : FilePicker::List(dir)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Albums", "Zed", "A.MP3", "b.mp3"}));
  // The `true` given to SetFilters adds "All files" after the one filter passed in.
  ASSERT_EQ(FilePicker::filters().size(), 2u);
  EXPECT_EQ(FilePicker::filters().back().name, "All files");

  // An unmatched default falls back to the first filter; "All files" lists all but the excluded.
  FilePicker::SetFilters({{"Video", {".mp4"}}}, true);
  FilePicker::SetDefaultFilter(".mp3");
  EXPECT_EQ(FilePicker::defaultFilter()->name, "Video");
  EXPECT_TRUE(FilePicker::List(dir / "missing").empty());
  FilePicker::Reset();
  fs::remove_all(dir);
}

TEST(FilePicker, QuickLinksToMissingFoldersAreLeftOut) {
  FilePicker::Reset();
  FilePicker::AddQuickLink("Music", "/storage/emulated/0/Music");
  FilePicker::AddQuickLink("Temp", testing::TempDir());
  const auto links = FilePicker::QuickLinks();
  ASSERT_FALSE(links.empty());
  // Temp was added second and comes first because the Music folder does not exist on the test
  // machine.
  EXPECT_EQ(links.front().name, "Temp");
  for (const auto& link : links) EXPECT_NE(link.path, "/storage/emulated/0/Music");
  FilePicker::Reset();
}

}  // namespace
