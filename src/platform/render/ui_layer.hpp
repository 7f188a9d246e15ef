#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/frame_packet.hpp"
#include "platform/ui/draw_list.hpp"

namespace platform {

class GlyphAtlasTextures;
class Resources;

/// Turns the UI's draw lists (canvas pixels) into screen batches for the 2D layer:
/// sprites by resource name, glyphs from the font atlases, clip rectangles kept.
class UiLayer {
 public:
  /// Sprites come from `resources`, glyph textures from `glyphs`.
  UiLayer(Resources& resources, GlyphAtlasTextures& glyphs) : resources_(resources), glyphs_(glyphs) {}

  /// Appends one draw list's commands, in order.
  void Append(const ui::DrawList& list, std::vector<ScreenBatch>& batches);

 private:
  std::shared_ptr<Texture> Sprite(const std::string& name);

  Resources& resources_;
  GlyphAtlasTextures& glyphs_;
  // Names with no image, asked again once something new is registered.
  std::unordered_set<std::string> missing_;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
