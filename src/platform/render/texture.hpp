#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/vector.hpp"
#include "platform/render/image.hpp"

namespace platform {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

/// A picture for materials: pixels kept in memory (uploaded when drawn) or, for a
/// render target, a surface a camera draws into. Shared by every material that uses it.
/// Texture coordinate (0, 0) is the bottom-left corner of the picture.
class Texture {
 public:
  /// A texture holding `image`.
  Texture(std::string name, Image image);
  /// A render target of that size (a camera's targetTexture; minimap, mirrors).
  static std::shared_ptr<Texture> RenderTarget(std::string name, int width, int height);
  /// A one-colour texture of the given size.
  static std::shared_ptr<Texture> Solid(std::string name, const Color& color, int size = 4);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool isRenderTarget() const { return render_target_; }
  const Image& image() const { return image_; }
  /// Replaces the pixels (the size may change).
  void SetImage(Image image);

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = true;

  /// Unique for the process; the GPU cache is keyed by it.
  std::uint64_t id() const { return id_; }
  /// Changes every time the pixels change.
  std::uint64_t version() const { return version_; }

 private:
  Texture(std::string name, int width, int height);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  bool render_target_ = false;
  Image image_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
