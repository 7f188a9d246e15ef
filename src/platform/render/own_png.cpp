// Pictures that come from outside the game go through libpng, the reference decoder, rather
// than stb_image, which says of itself that it is not meant for untrusted files.

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/log/log.hpp"
#include "platform/render/image.hpp"

namespace platform {
namespace {

// Frees libpng's state on every way out of DecodeOwnPng.
struct PngReadState {
  png_image image{};
  PngReadState() {
    image.version = PNG_IMAGE_VERSION;
    image.opaque = nullptr;
  }
  ~PngReadState() { png_image_free(&image); }
  PngReadState(const PngReadState&) = delete;
  PngReadState& operator=(const PngReadState&) = delete;
};

// The header is read: checks the size it claims, then decodes the pixels.
OwnPicture FinishOwnPng(PngReadState& state, std::string_view label) {
  const png_uint_32 width = state.image.width;
  const png_uint_32 height = state.image.height;
  if (width == 0 || height == 0 || width > static_cast<png_uint_32>(kMaxOwnPictureSide) ||
      height > static_cast<png_uint_32>(kMaxOwnPictureSide) ||
      static_cast<std::uint64_t>(width) * height > kMaxOwnPicturePixels) {
    Log::Warning("Picture {} is {}x{} pixels, over the limit of 4096x4096 pixels in all and {} on a side", label, width,
                 height, kMaxOwnPictureSide);
    return {std::nullopt, PictureProblem::kTooLarge};
  }
  state.image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.resize(PNG_IMAGE_SIZE(state.image));
  if (!png_image_finish_read(&state.image, nullptr, out.rgba.data(), 0, nullptr)) {
    Log::Warning("Picture {} is a damaged or cut-short PNG ({})", label, state.image.message);
    return {std::nullopt, PictureProblem::kDamaged};
  }
  return {std::move(out), PictureProblem::kNone};
}

constexpr std::size_t kSignatureBytes = 8;

OwnPicture NotPng(std::string_view label) {
  Log::Warning("Picture {} is not a PNG file; only PNG pictures are read", label);
  return {std::nullopt, PictureProblem::kNotPng};
}

OwnPicture DamagedHeader(const PngReadState& state, std::string_view label) {
  Log::Warning("Picture {} is a damaged PNG ({})", label, state.image.message);
  return {std::nullopt, PictureProblem::kDamaged};
}

// Closes the file on every way out of ReadOwnPng.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

OwnPicture DecodeOwnPng(std::span<const std::uint8_t> bytes, std::string_view label) {
  if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) return NotPng(label);
  PngReadState state;
  // Reads the header only: nothing of the pixels is allocated yet.
  if (!png_image_begin_read_from_memory(&state.image, bytes.data(), bytes.size())) return DamagedHeader(state, label);
  return FinishOwnPng(state, label);
}

OwnPicture ReadOwnPng(const std::filesystem::path& path) {
  const std::string label = path.string();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(label.c_str(), "rb"));
  if (!file) {
    Log::Warning("Picture {} cannot be opened", label);
    return {std::nullopt, PictureProblem::kDamaged};
  }
  png_byte signature[kSignatureBytes] = {};
  if (std::fread(signature, 1, kSignatureBytes, file.get()) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
    return NotPng(label);
  }
  std::rewind(file.get());
  PngReadState state;
  if (!png_image_begin_read_from_stdio(&state.image, file.get())) return DamagedHeader(state, label);
  return FinishOwnPng(state, label);
}

}  // namespace platform
