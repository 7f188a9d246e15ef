/*
 * Resolves resource paths to shared textures and mesh names to shared meshes. A texture request
 * tries the ready textures first, then a registered maker, then an image file below the root, and
 * ends at a generated checker picture. What a maker or a file yields is stored with the ready
 * textures, so later requests return the same object. Registrations raise a generation counter,
 * which tells callers that remember earlier lookups to ask again.
 */
#include "platform/render/resources.hpp"

#include "platform/files/assets_folder.hpp"

#include <cstdlib>
#include <system_error>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

// A resource path is relative and stays inside the assets folder.
bool IsSafeResourcePath(std::string_view path) {
  // Joining an absolute path to the root with operator/ would discard the root, so a leading
  // separator is refused.
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
  // Compares whole components: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : std::filesystem::path(path)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

Resources& Resources::Of(Engine& engine) {
  return *engine.assets().GetOrCreate<Resources>("Resources", [] { return std::make_shared<Resources>(AssetsFolder()); });
}

Resources::Resources(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

void Resources::RegisterTexture(std::string path, std::shared_ptr<Texture> texture) {
  textures_[std::move(path)] = std::move(texture);
  ++generation_;
}

void Resources::RegisterTextureMaker(std::string path, TextureMaker make) {
  // LoadTexture looks at ready textures first, so an old one left under this path would hide the
  // new maker.
  textures_.erase(path);
  makers_[std::move(path)] = std::move(make);
  ++generation_;
}

void Resources::RegisterMesh(std::string name, std::shared_ptr<Mesh> mesh) {
  meshes_[std::move(name)] = std::move(mesh);
  ++generation_;
}

std::shared_ptr<Mesh> Resources::FindMesh(std::string_view name) const {
  const auto it = meshes_.find(std::string(name));
  return it == meshes_.end() ? nullptr : it->second;
}

std::filesystem::path Resources::FileFor(std::string_view path) const {
  if (!IsSafeResourcePath(path)) return {};
  std::error_code error;
  // The bare path comes last: "a" prefers "a.png" to a file named "a", and "a.png" is found after
  // "a.png.png" and the others fail.
  for (const char* extension : {".png", ".jpg", ".jpeg", ""}) {
    std::filesystem::path file = root_ / (std::string(path) + extension);
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return {};
}

bool Resources::HasTexture(std::string_view path) const {
  const std::string key(path);
  return textures_.count(key) || makers_.count(key) || !FileFor(path).empty();
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  const std::string key(path);
  if (const auto it = textures_.find(key); it != textures_.end()) return it->second;
  if (const auto it = makers_.find(key); it != makers_.end()) {
    auto made = it->second();
    // A maker that returns null is not remembered: the search goes on to the files, and the maker
    // runs again on the next request.
    if (made) {
      textures_[key] = made;
      return made;
    }
  }
  if (!IsSafeResourcePath(path)) {
    Log::Warning("Resource path \"{}\" is not a path inside the assets folder; using the fallback texture", key);
    return fallback();
  }
  const std::filesystem::path file = FileFor(path);
  if (file.empty()) {
    Log::Warning("Resource texture \"{}\" not found; using the fallback texture", key);
    return fallback();
  }
  auto image = LoadImageFile(file);
  // The fallback is not stored under the key, so a later call tries the file again.
  if (!image) return fallback();
  auto texture = std::make_shared<Texture>(key, std::move(*image));
  textures_[key] = texture;
  return texture;
}

std::shared_ptr<Texture> Resources::LoadTextureFile(const std::filesystem::path& file, int maxSide) {
  auto image = LoadImageFile(file);
  if (!image) return fallback();
  // Nothing is cached here: each call reads the file again and makes a new texture.
  return std::make_shared<Texture>(file.filename().string(), ShrinkToFit(*image, maxSide));
}

std::shared_ptr<Texture> Resources::fallback() {
  if (fallback_) return fallback_;
  constexpr int kSize = 8;
  Image image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Halving the coordinates gives squares of 2x2 pixels: in row 0, x = 0 and 1 are magenta, x
      // = 2 and 3 white.
      const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * kSize + x) * 4];
      p[0] = 255;
      p[1] = magenta ? 0 : 255;
      p[2] = 255;
      p[3] = 255;
    }
  }
  fallback_ = std::make_shared<Texture>("Fallback", std::move(image));
  fallback_->filter = TextureFilter::Nearest;
  return fallback_;
}

}  // namespace platform
