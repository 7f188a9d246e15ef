/*
 * Converts the commands of a UI draw list, in order, into textured screen batches, multiplying
 * positions and clip corners by the list's scale. Sprite names go through the resources, and names
 * that failed are remembered, so a missing picture does not cost a file search on each request.
 */
#include "platform/render/ui_layer.hpp"

#include "platform/render/glyph_atlas_textures.hpp"
#include "platform/render/resources.hpp"
#include "platform/text/font.hpp"

namespace platform {

std::shared_ptr<Texture> UiLayer::Sprite(const std::string& name) {
  if (resources_.generation() != generation_) {
    // Only a registration clears the failed names; an image file added later goes unnoticed until
    // then.
    missing_.clear();
    generation_ = resources_.generation();
  }
  if (name.empty() || missing_.count(name)) return nullptr;
  if (!resources_.HasTexture(name)) {
    missing_.insert(name);
    return nullptr;
  }
  return resources_.LoadTexture(name);
}

void UiLayer::Append(const ui::DrawList& list, std::vector<ScreenBatch>& batches) {
  const float scale = list.scale;
  for (const ui::DrawCommand& command : list.commands) {
    // Skips a command whose vertices run past the list: first 4 with count 6 needs 10 vertices.
    if (command.vertexCount == 0 || command.firstVertex + command.vertexCount > list.vertices.size()) continue;
    ScreenBatch batch;
    if (command.texture == ui::DrawTexture::kSprite) {
      // A missing sprite leaves the texture null, and the batch is still appended.
      batch.texture = Sprite(command.sprite);
    } else if (command.texture == ui::DrawTexture::kGlyphs && command.font) {
      batch.texture = glyphs_.For(*command.font);
      batch.alphaFromRed = true;
    }
    batch.clipped = command.clipped;
    batch.clipMin = command.clipMin * scale;
    batch.clipMax = command.clipMax * scale;
    batch.vertices.reserve(command.vertexCount);
    for (std::uint32_t i = 0; i < command.vertexCount; ++i) {
      const ui::DrawVertex& v = list.vertices[command.firstVertex + i];
      // The UI's uv starts at the picture's top-left; textures are addressed from the bottom-left.
      batch.vertices.push_back({v.position * scale, Vec2(v.uv.x, 1.0f - v.uv.y), v.color});
    }
    batches.push_back(std::move(batch));
  }
}

}  // namespace platform
