/*
 * Builds textures that hold pixels and render targets that have a size but an empty image. Each
 * takes a fresh id at construction; replacing the pixels raises the version and keeps the id, so a
 * cache keyed by id can notice the change.
 */
#include "platform/render/texture.hpp"

#include <algorithm>
#include <atomic>
#include <glm/common.hpp>

#include "platform/render/resource_id.hpp"

namespace platform {

// The sizes are declared before image_, so they are read before the image is moved away.
Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), width_(image.width), height_(image.height), image_(std::move(image)), id_(NextResourceId()) {}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), render_target_(true), id_(NextResourceId()) {
  mipmaps = false;
  wrap = TextureWrap::Clamp;
}

std::shared_ptr<Texture> Texture::RenderTarget(std::string name, int width, int height) {
  return std::shared_ptr<Texture>(new Texture(std::move(name), width, height));
}

std::shared_ptr<Texture> Texture::Solid(std::string name, const Color& color, int size) {
  size = std::max(1, size);
  Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const Color c = glm::clamp(color, 0.0f, 1.0f);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    for (int k = 0; k < 4; ++k) image.rgba[i + k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
  }
  return std::make_shared<Texture>(std::move(name), std::move(image));
}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  width_ = image_.width;
  height_ = image_.height;
  ++version_;
}

}  // namespace platform
