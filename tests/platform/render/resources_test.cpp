/*
 * Checks how Resources turns a path into a shared texture: from registered textures and makers
 * first, then from files under its root, and otherwise the fallback. The fixture writes a small
 * asset folder to the temporary directory, and each test opens its own Resources on it, so nothing
 * cached carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/render/resources.hpp"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Resources;
using platform::Texture;

class ResourcePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("bus_resources_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Livery");
    platform::Image red{2, 2, std::vector<std::uint8_t>(16, 0)};
    // Sets red and alpha of each of the four pixels; green and blue stay 0.
    for (int i = 0; i < 4; ++i) red.rgba[i * 4] = red.rgba[i * 4 + 3] = 255;
    ASSERT_TRUE(platform::WritePng(root / "Livery" / "Livery-12.png", red));
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test reads it.
    std::ofstream(root / "Livery" / "Livery-13.png") << "not a picture";
    std::ofstream(std::filesystem::temp_directory_path() / "bus_outside.png") << "outside";
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
};

TEST_F(ResourcePaths, AssetImagesLoadOnceAndAreShared) {
  Resources resources(root);
  const auto first = resources.LoadTexture("Livery/Livery-12");
  EXPECT_EQ(first->width(), 2);
  EXPECT_EQ(first->image().rgba[0], 255);
  EXPECT_EQ(resources.LoadTexture("Livery/Livery-12"), first);
  EXPECT_NE(first, resources.fallback());
}

TEST_F(ResourcePaths, RegisteredTexturesComeBeforeFilesAndMakersRunOnce) {
  Resources resources(root);
  auto made = Texture::Solid("Made", platform::Color(0, 1, 0, 1));
  int calls = 0;
  // The key matches a file that exists, so the test shows that the maker wins over it.
  resources.RegisterTextureMaker("Livery/Livery-12", [&] {
    ++calls;
    return made;
  });
  EXPECT_EQ(resources.LoadTexture("Livery/Livery-12"), made);
  EXPECT_EQ(resources.LoadTexture("Livery/Livery-12"), made);
  EXPECT_EQ(calls, 1);
  auto plain = Texture::Solid("Plain", platform::Color(1));
  resources.RegisterTexture("Demo/Plain", plain);
  EXPECT_TRUE(resources.HasTexture("Demo/Plain"));
  EXPECT_EQ(resources.LoadTexture("Demo/Plain"), plain);
}

TEST_F(ResourcePaths, BadPathsGiveTheFallbackWithOneWarning) {
  Resources resources(root);
  // Covers a missing file, a file that is no picture, a path that climbs out of the root and an
  // absolute one. A new LogCapture per path restarts the counts.
  for (const char* path : {"Livery/Livery-99", "Livery/Livery-13", "../bus_outside", "/etc/passwd", ""}) {
    LogCapture log;
    EXPECT_EQ(resources.LoadTexture(path), resources.fallback()) << path;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << path;
    EXPECT_EQ(log.entries().size(), 1u) << path;
  }
  // The file does exist next to the root, so the refusal comes from the path itself.
  EXPECT_FALSE(resources.HasTexture("../bus_outside"));
  EXPECT_TRUE(resources.HasTexture("Livery/Livery-12"));
}

TEST_F(ResourcePaths, GalleryFilesAreShrunkToTheAskedSize) {
  Resources resources(root);
  // Takes a full file path with its extension, unlike LoadTexture; the limit of 1 shrinks the 2 by
  // 2 picture.
  const auto texture = resources.LoadTextureFile(root / "Livery" / "Livery-12.png", 1);
  EXPECT_EQ(texture->width(), 1);
  EXPECT_EQ(resources.LoadTextureFile(root / "nothing.png"), resources.fallback());
}

TEST(Resources, EachEngineHasItsOwn) {
  platform::Engine a, b;
  EXPECT_EQ(&Resources::Of(a), &Resources::Of(a));
  EXPECT_NE(&Resources::Of(a), &Resources::Of(b));
}

}  // namespace
