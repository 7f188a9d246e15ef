#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/mesh.hpp"
#include "platform/render/texture.hpp"

namespace platform {

class Engine;

/// Textures and meshes by resource path ("Livery/Livery-12"): those the content
/// registered (made or generated on first use), else images under the assets folder
/// (path + ".png", ".jpg" or ".jpeg"). A path that is missing, broken or escapes the
/// folder logs one line and gives the fallback texture.
class Resources {
 public:
  using TextureMaker = std::function<std::shared_ptr<Texture>()>;

  /// The resources of that engine (made on first use, rooted at the assets folder).
  static Resources& Of(Engine& engine);

  /// Resources whose image files live under `assetsRoot`.
  explicit Resources(std::filesystem::path assetsRoot);

  /// Registers a texture under a resource path (replacing an earlier one).
  void RegisterTexture(std::string path, std::shared_ptr<Texture> texture);
  /// Registers a texture made by `make` when first asked for.
  void RegisterTextureMaker(std::string path, TextureMaker make);
  /// Registers a mesh by name (replacing an earlier one).
  void RegisterMesh(std::string name, std::shared_ptr<Mesh> mesh);

  /// The texture at a resource path; never null (the fallback when nothing is found).
  std::shared_ptr<Texture> LoadTexture(std::string_view path);
  /// Whether a texture exists at the path (registered, or an image file), without loading it.
  bool HasTexture(std::string_view path) const;
  /// A registered mesh, or nullptr.
  std::shared_ptr<Mesh> FindMesh(std::string_view name) const;

  /// An image file by file-system path (the gallery), shrunk to `maxSide` if given (0: full size);
  /// the fallback texture if it cannot be read.
  std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file, int maxSide = 0);

  /// Changes whenever a texture or mesh is registered.
  std::uint64_t generation() const { return generation_; }

  /// Magenta and white squares: what a missing image shows.
  std::shared_ptr<Texture> fallback();
  const std::filesystem::path& assetsRoot() const { return root_; }

 private:
  std::filesystem::path FileFor(std::string_view path) const;

  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, TextureMaker> makers_;
  std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes_;
  std::shared_ptr<Texture> fallback_;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
