/*
 * Expands a font atlas of one byte per pixel into an opaque RGBA texture, and does so again when
 * the atlas version changes.
 */
#include "platform/render/glyph_atlas_textures.hpp"

#include "platform/text/font.hpp"

namespace platform {

std::shared_ptr<Texture> GlyphAtlasTextures::For(const text::Font& font) {
  Entry& entry = entries_[&font];
  const text::GlyphAtlas& atlas = font.atlas();
  if (entry.texture && entry.version == atlas.version) return entry.texture;
  // An atlas without size yet still gives a valid 1x1 picture.
  Image image{std::max(1, atlas.width), std::max(1, atlas.height), {}};
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  // The smaller count keeps the loop inside both buffers.
  const std::size_t count = std::min(atlas.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t c = atlas.pixels[i];
    image.rgba[i * 4 + 0] = c;
    image.rgba[i * 4 + 1] = c;
    image.rgba[i * 4 + 2] = c;
    image.rgba[i * 4 + 3] = 255;
  }
  // The texture object is kept, so holders of the shared pointer see the new glyphs.
  if (entry.texture) {
    entry.texture->SetImage(std::move(image));
  } else {
    entry.texture = std::make_shared<Texture>("Glyphs/" + font.name(), std::move(image));
    entry.texture->mipmaps = false;
    entry.texture->wrap = TextureWrap::Clamp;
  }
  entry.version = atlas.version;
  return entry.texture;
}

}  // namespace platform
