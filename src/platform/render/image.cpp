/*
 * Reads, writes and reshapes pictures held as tightly packed rows of four bytes per pixel.
 * LoadImageFile reads a file into memory and passes it to DecodeImage; both log a warning and
 * return nullopt on failure instead of throwing for a bad picture. ShrinkToFit returns a new
 * picture, while FlipRows works in place, as GlGpuCache::Texture uses it on its own copy before an
 * upload.
 */
#include "platform/render/image.hpp"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/log/log.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace platform {

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view label) {
  if (bytes.empty() || bytes.size() > kMaxImageFileBytes) {
    Log::Warning("Image {} is empty or larger than 32 MB; using the fallback texture", label);
    return std::nullopt;
  }
  // The size limit checked above keeps this cast within int.
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads just the header, so that an oversized picture is refused before memory for its pixels is
  // allocated.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    Log::Warning("Image {} is not a PNG or JPEG picture; using the fallback texture", label);
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    Log::Warning("Image {} is {}x{}, larger than 4096x4096; using the fallback texture", label, w, h);
    return std::nullopt;
  }
  // The last argument asks for four channels whatever the file has; channels still reports the
  // file's own count.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("Image {} could not be decoded ({}); using the fallback texture", label, stbi_failure_reason());
    return std::nullopt;
  }
  Image image{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload reports a missing file without throwing, and the size is checked
  // before a buffer of that size is made. An empty file passes through here and is refused by
  // DecodeImage.
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    Log::Warning("Image {} cannot be read; using the fallback texture", path.string());
    return std::nullopt;
  }
  if (size > kMaxImageFileBytes) {
    Log::Warning("Image {} is larger than 32 MB; using the fallback texture", path.string());
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    Log::Warning("Image {} cannot be read; using the fallback texture", path.string());
    return std::nullopt;
  }
  return DecodeImage(bytes, path.string());
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
  // The byte count must match exactly, because the writer takes its row length from the width.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("Cannot write {}: the image is empty", path.string());
    return false;
  }
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("Cannot write {}", path.string());
    return false;
  }
  return true;
}

namespace {

// The image at 1/k of its size each way, every pixel the mean of a k×k block (the last partial
// blocks dropped): far cheaper than a filtered resize, and as good when shrinking a lot.
Image BoxShrink(const Image& image, int k) {
  Image out;
  out.width = image.width / k;
  out.height = image.height / k;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  // One running sum per output channel, cleared for each output row. From k = 17 a sum can reach
  // 73695, too much for 16 bits.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(out.width) * 4);
  for (int oy = 0; oy < out.height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < k; ++dy) {
      const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(oy * k + dy) * stride;
      for (int ox = 0; ox < out.width; ++ox) {
        std::uint32_t* sum = &sums[static_cast<std::size_t>(ox) * 4];
        const std::uint8_t* p = row + static_cast<std::size_t>(ox * k) * 4;
        for (int dx = 0; dx < k; ++dx, p += 4) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          sum[3] += p[3];
        }
      }
    }
    const std::uint32_t area = static_cast<std::uint32_t>(k * k);
    std::uint8_t* out_row = out.rgba.data() + static_cast<std::size_t>(oy) * out.width * 4;
    // Adding half the area rounds to the nearest value: 10, 10, 11 and 11 sum to 42, and (42 + 2)
    // / 4 gives 11 where plain division gives 10.
    for (std::size_t i = 0; i < sums.size(); ++i) out_row[i] = static_cast<std::uint8_t>((sums[i] + area / 2) / area);
  }
  return out;
}

}  // namespace

// Keeps the proportions and does not enlarge: a picture that already fits, or a maxSide of 0 or
// less, gives back a plain copy. 2500x1000 with maxSide 1000 becomes 1000x400, by way of 1250x500
// since k is 2.
Image ShrinkToFit(const Image& image, int maxSide) {
  const int longer = std::max(image.width, image.height);
  if (maxSide <= 0 || longer <= maxSide || image.empty()) return image;
  const double factor = static_cast<double>(maxSide) / longer;
  Image out;
  out.width = std::max(1, static_cast<int>(image.width * factor));
  // A very thin picture would round down to no pixels: 4000x2 at maxSide 1000 gives a height of
  // 0.5, raised to 1.
  out.height = std::max(1, static_cast<int>(image.height * factor));
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  // A big picture is first brought down by a whole factor, to no less than the size asked
  // for, by averaging blocks; the filtered resize then does the rest on far fewer pixels.
  const int k = longer / maxSide;
  // Both sides are checked because block averaging drops remainders: 4000x2 with k = 4 would have
  // no rows left, so it goes straight to the filtered resize.
  if (k >= 2 && image.width / k >= out.width && image.height / k >= out.height) {
    const Image halfway = BoxShrink(image, k);
    stbir_resize_uint8(halfway.rgba.data(), halfway.width, halfway.height, 0, out.rgba.data(), out.width, out.height, 0, 4);
  } else {
    stbir_resize_uint8(image.rgba.data(), image.width, image.height, 0, out.rgba.data(), out.width, out.height, 0, 4);
  }
  return out;
}

void ReturnFreedPictureMemory() {
#if defined(__GLIBC__)
  // Asks glibc to hand free heap memory back to the system; with other C libraries this function
  // does nothing.
  malloc_trim(0);
#endif
}

void FlipRows(Image& image) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> row(stride);
  // Swaps rows from the outside in. The middle row of an odd height stays put, and a height of 0
  // starts with bottom at -1, so nothing is touched.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = image.rgba.data() + top * stride;
    std::uint8_t* b = image.rgba.data() + bottom * stride;
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

}  // namespace platform
