#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/texture.hpp"

namespace platform::text {
class Font;
}

namespace platform {

/// Textures of fonts' glyph atlases (coverage in the red channel), refreshed when an
/// atlas grows. Shared by 3D text and the UI layer.
class GlyphAtlasTextures {
 public:
  /// The texture of that font's atlas as it is now.
  std::shared_ptr<Texture> For(const text::Font& font);

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = ~0ull;
  };
  std::unordered_map<const text::Font*, Entry> entries_;
};

}  // namespace platform
