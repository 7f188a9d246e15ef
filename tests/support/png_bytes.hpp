#pragma once

// PNG files made in memory for the tests of the own-picture reader: a real one, and the same
// with its header claiming another size (the header's checksum made right again, so that only
// the size is wrong).

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "platform/render/image.hpp"

namespace bus_testing {

inline std::vector<std::uint8_t> PngOf(const platform::Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr);
  std::vector<std::uint8_t> bytes(size);
  png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

/// A plain grey picture of that size as PNG bytes.
inline std::vector<std::uint8_t> GreyPng(int width, int height) {
  return PngOf({width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200)});
}

/// `png` with its header claiming `width` × `height` pixels.
inline std::vector<std::uint8_t> ClaimingSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  // Signature (8), IHDR length (4) and type (4), then width and height, big-endian; the
  // checksum over type and data (17 bytes) follows the 13 data bytes.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, png.data() + 12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  return png;
}

}  // namespace bus_testing
