/*
 * Checks reading, writing, shrinking and flipping pictures, first through real files and then by
 * decoding PNG bytes held in memory. The file tests make a picture, turn it into PNG bytes, damage
 * them where needed and load the result from a folder that lasts for one test. Where input must be
 * refused, a log capture opened for that case alone shows that exactly one warning was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/log.hpp"
#include "platform/render/image.hpp"
#include "support/png_bytes.hpp"

namespace {

using platform::Image;
using platform::LogCapture;
using platform::LogLevel;

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time from deleting each other's
    // folder.
    dir = std::filesystem::temp_directory_path() / ("bus_image_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = dir / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // Red alternates with the pixel index, so an even width gives stripes and an odd one a
  // checkerboard. Green wraps at 256: pixel 36 has 252 and pixel 37 has 259 - 256 = 3. It makes
  // neighbouring rows differ even where their red is the same.
  static Image Checker(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
      image.rgba[i * 4 + 0] = static_cast<std::uint8_t>(i % 2 ? 255 : 0);
      image.rgba[i * 4 + 1] = static_cast<std::uint8_t>(i * 7);
      image.rgba[i * 4 + 2] = 40;
      image.rgba[i * 4 + 3] = 255;
    }
    return image;
  }

  // Goes through source.png in the test's folder, which each call overwrites, so no other file
  // there should take that name.
  std::vector<std::uint8_t> PngBytes(const Image& image) {
    const auto path = dir / "source.png";
    EXPECT_TRUE(platform::WritePng(path, image));
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  std::filesystem::path dir;
};

TEST_F(ImageFiles, PngWrittenAndReadBackKeepsEveryPixel) {
  const Image source = Checker(5, 3);
  const auto loaded = platform::LoadImageFile(Write("round.png", PngBytes(source)));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 5);
  EXPECT_EQ(loaded->height, 3);
  EXPECT_EQ(loaded->rgba, source.rgba);
}

TEST_F(ImageFiles, BrokenFilesGiveNothingAndOneLogLine) {
  std::vector<std::uint8_t> png = PngBytes(Checker(16, 16));
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  // A PNG header that claims 5000 × 8 pixels.
  std::vector<std::uint8_t> huge = png;
  // Bytes 16 to 19 of a PNG hold the width, high byte first: 0x1388 is 19 × 256 + 136 = 5000. The
  // pixel data stays that of the small picture.
  huge[16] = 0;
  huge[17] = 0;
  huge[18] = 0x13;
  huge[19] = 0x88;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty.png", {}},
      {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
      {"truncated.png", truncated},
      {"huge.png", huge},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(platform::LoadImageFile(Write(c.name, c.bytes))) << c.name;
    // Together with the next check this means that the single line is a warning and nothing else
    // was logged.
    EXPECT_EQ(log.entries().size(), 1u) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
  }
}

TEST_F(ImageFiles, MissingAndOversizedFilesAreRefusedBeforeReading) {
  const auto big = dir / "big.png";
  std::ofstream(big).put('x');
  // Growing a one-byte file puts it one byte over the limit without writing all that data.
  std::filesystem::resize_file(big, platform::kMaxImageFileBytes + 1);
  for (const auto& path : {dir / "missing.png", big}) {
    LogCapture log;
    EXPECT_FALSE(platform::LoadImageFile(path));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << path;
  }
}

TEST_F(ImageFiles, ShrinkToFitKeepsTheAspectAndLeavesSmallImagesAlone) {
  const Image wide = Checker(400, 100);
  // The longer side becomes the limit and the other follows: 400 to 100 is a quarter, so 100
  // becomes 25. A limit above the size, or of 0, leaves the picture as it is.
  const Image shrunk = platform::ShrinkToFit(wide, 100);
  EXPECT_EQ(shrunk.width, 100);
  EXPECT_EQ(shrunk.height, 25);
  EXPECT_EQ(shrunk.rgba.size(), 100u * 25u * 4u);
  EXPECT_EQ(platform::ShrinkToFit(wide, 1024).width, 400);
  EXPECT_EQ(platform::ShrinkToFit(wide, 0).width, 400);

  // Shrunk a lot, a picture keeps its colours; a strip too thin to average by blocks still shrinks.
  Image plain{3000, 1500, std::vector<std::uint8_t>(3000u * 1500u * 4u)};
  // With one colour throughout, averaging must return exactly that colour, so a rounding or
  // overflow error would show.
  for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
    plain.rgba[i] = 10;
    plain.rgba[i + 1] = 200;
    plain.rgba[i + 2] = 30;
    plain.rgba[i + 3] = 255;
  }
  const Image small = platform::ShrinkToFit(plain, 1024);
  ASSERT_EQ(small.width, 1024);
  ASSERT_EQ(small.height, 512);
  // Row 256, column 512, at four bytes a pixel.
  const std::size_t middle = (256u * 1024u + 512u) * 4u;
  EXPECT_EQ(small.rgba[middle], 10);
  EXPECT_EQ(small.rgba[middle + 1], 200);
  EXPECT_EQ(small.rgba[middle + 2], 30);
  // In proportion the height would be 2 × 1024 / 4000, about 0.5; it must come out as 1, since a
  // height of 0 would leave no picture.
  const Image strip = platform::ShrinkToFit(Checker(4000, 2), 1024);
  EXPECT_EQ(strip.width, 1024);
  EXPECT_EQ(strip.height, 1);
}

TEST_F(ImageFiles, FlipRowsSwapsTopAndBottom) {
  Image image = Checker(2, 3);
  // A row is 2 pixels of 4 bytes, so 8 bytes. Both rows are copied first because the flip works in
  // place.
  const std::vector<std::uint8_t> top(image.rgba.begin(), image.rgba.begin() + 8);
  const std::vector<std::uint8_t> bottom(image.rgba.end() - 8, image.rgba.end());
  platform::FlipRows(image);
  EXPECT_EQ(std::vector<std::uint8_t>(image.rgba.begin(), image.rgba.begin() + 8), bottom);
  EXPECT_EQ(std::vector<std::uint8_t>(image.rgba.end() - 8, image.rgba.end()), top);
}

}  // namespace

namespace {

using bus_testing::ClaimingSize;
using bus_testing::PngOf;

TEST(OwnPng, APlayersPngIsDecodedWithEveryPixel) {
  Image source{3, 2, {}};
  // The half-transparent alpha shows that colours come back as stored, not multiplied by it.
  for (int i = 0; i < 6; ++i) source.rgba.insert(source.rgba.end(), {std::uint8_t(i * 40), 7, std::uint8_t(255 - i), 128});
  const platform::OwnPicture decoded = platform::DecodeOwnPng(PngOf(source), "mine.png");
  ASSERT_TRUE(decoded.image);
  EXPECT_EQ(decoded.problem, platform::PictureProblem::kNone);
  EXPECT_EQ(decoded.image->width, 3);
  EXPECT_EQ(decoded.image->height, 2);
  EXPECT_EQ(decoded.image->rgba, source.rgba);
}

TEST(OwnPng, NotAPngTooLargeOrCutShortIsRefusedWithALineNamingTheFileAndTheLimit) {
  const std::vector<std::uint8_t> png = bus_testing::GreyPng(64, 64);
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0};
  // Two limits apply: 9000 × 10 is far below 4096 × 4096 pixels but too long on one side. The
  // first 33 bytes are the signature and header chunk, with no pixels; the last 12 are the end
  // chunk, whose loss is tolerated because the pixels are all there.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    platform::PictureProblem problem;
    const char* said;  // part of the log line besides the name
  } cases[] = {
      {"empty.png", {}, platform::PictureProblem::kNotPng, "only PNG"},
      {"photo.jpg", jpeg, platform::PictureProblem::kNotPng, "only PNG"},
      {"wall.png", ClaimingSize(png, 30000, 30000), platform::PictureProblem::kTooLarge, "30000x30000 pixels, over the limit of 4096x4096"},
      {"strip.png", ClaimingSize(png, 9000, 10), platform::PictureProblem::kTooLarge, "8192 on a side"},
      {"zero.png", ClaimingSize(png, 0, 10), platform::PictureProblem::kDamaged, "damaged"},
      {"header-only.png", {png.begin(), png.begin() + 33}, platform::PictureProblem::kDamaged, "damaged"},
      {"half.png", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}, platform::PictureProblem::kDamaged, "cut-short"},
      {"no-end.png", {png.begin(), png.end() - 12}, platform::PictureProblem::kNone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const platform::OwnPicture decoded = platform::DecodeOwnPng(c.bytes, c.name);
    EXPECT_EQ(decoded.problem, c.problem);
    if (c.problem == platform::PictureProblem::kNone) continue;
    EXPECT_FALSE(decoded.image);
    // Stops the test here if nothing was logged, as the lines below read the first entry.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_NE(log.entries().front().text.find(c.name), std::string::npos) << log.entries().front().text;
    EXPECT_NE(log.entries().front().text.find(c.said), std::string::npos) << log.entries().front().text;
  }
}

TEST(OwnPng, APictureAtTheLimitIsReadAndOnePixelMoreIsNot) {
  // 4096 × 4096 is the most; the pixels of a file claiming more are never allocated.
  EXPECT_EQ(platform::DecodeOwnPng(ClaimingSize(bus_testing::GreyPng(8, 8), 4096, 4097), "over.png").problem,
            platform::PictureProblem::kTooLarge);
  // This one really has all its pixels, so the limit itself is shown to be allowed; the claim
  // above is one row over.
  const platform::OwnPicture most = platform::DecodeOwnPng(bus_testing::GreyPng(4096, 4096), "most.png");
  ASSERT_TRUE(most.image);
  EXPECT_EQ(most.image->rgba.size(), 4096u * 4096u * 4u);
}

}  // namespace
