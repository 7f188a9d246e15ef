// The same drive frame drawn on a desktop core context and, with --gles, on an OpenGL ES 3
// context, at every graphics level: one renderer, so the pictures agree.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/time.hpp"
#include "platform/render/image.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSize = "480x270";
constexpr int kFrames = 150;
// Mean difference per channel, in 1/255: rounding in the shaders may differ, the picture not.
constexpr double kMostMeanDifference = 2.0;

// A profile whose graphics level ("Graphic") is `level`, as the menu stores it (with a balance,
// so that the game does not take it for a fresh profile and start it anew).
void WriteProfile(const fs::path& path, std::string_view level) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql =
      "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) "
      "WITHOUT ROWID; INSERT INTO profile VALUES ('Currency', 0, 5000), ('Graphic', 2, '" + std::string(level) + "');";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

double MeanDifference(const platform::Image& a, const platform::Image& b) {
  double sum = 0.0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    ++n;
  }
  return n ? sum / static_cast<double>(n) : 0.0;
}

TEST(GlesRun, TheDriveLooksTheSameOnADesktopAndAnEsContextAtEveryGraphicsLevel) {
  const fs::path folder = fs::temp_directory_path() / ("bussim-gles-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<platform::Image> desktop;  // by level
  for (std::size_t level = 0; level < platform::kQualityNames.size(); ++level) {
    SCOPED_TRACE(std::string(platform::kQualityNames[level]));
    std::array<fs::path, 2> pictures;
    std::string both;
    for (int es = 0; es < 2; ++es) {
      const std::string name = std::to_string(level) + (es ? "-gles" : "-gl");
      const fs::path profile = folder / (name + ".db");
      WriteProfile(profile, platform::kQualityNames[level]);
      pictures[static_cast<std::size_t>(es)] = folder / (name + ".png");
      both += std::string("'") + BUSSIM_PATH + "'" + (es ? " --gles" : "") + " --drive Satu Dua --frames " +
              std::to_string(kFrames) + " --size " + kSize + " --profile '" + profile.string() + "' --screenshot '" +
              pictures[static_cast<std::size_t>(es)].string() + "' >'" + (folder / (name + ".txt")).string() +
              "' 2>&1 & ";
    }
    ASSERT_EQ(std::system(("(" + both + "wait)").c_str()), 0);
    const auto gl = platform::LoadImageFile(pictures[0]);
    const auto gles = platform::LoadImageFile(pictures[1]);
    ASSERT_TRUE(gl && gles) << "a run wrote no picture; see " << folder;
    ASSERT_EQ(gl->width, gles->width);
    ASSERT_EQ(gl->height, gles->height);
    const double difference = MeanDifference(*gl, *gles);
    std::printf("%s: mean difference %.3f of 255\n", platform::kQualityNames[level].data(), difference);
    EXPECT_LT(difference, kMostMeanDifference);
    // A black or blank frame would agree too: the drive is on screen.
    EXPECT_GT(MeanDifference(*gl, platform::Image{gl->width, gl->height, std::vector<std::uint8_t>(gl->rgba.size(), 0)}), 40.0);
    desktop.push_back(*gl);
  }
  // And each level reached the drive: the lowest (half resolution, no shadows) and the highest differ.
  ASSERT_EQ(desktop.size(), platform::kQualityNames.size());
  EXPECT_GT(MeanDifference(desktop.front(), desktop.back()), 1.0);
  if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

TEST(GlesRun, HelpTellsOfTheFlagAndOfLeavingTheGame) {
  const fs::path out = fs::temp_directory_path() / ("bussim-gles-help-" + std::to_string(::getpid()) + ".txt");
  ASSERT_EQ(std::system(("'" + std::string(BUSSIM_PATH) + "' --help >'" + out.string() + "' 2>&1").c_str()), 0);
  std::ifstream in(out);
  const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  EXPECT_NE(help.find("--gles"), std::string::npos);
  EXPECT_NE(help.find("background pauses a drive"), std::string::npos);
}

}  // namespace
