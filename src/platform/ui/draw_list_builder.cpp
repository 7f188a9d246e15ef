/*
 * Turns triangles from control frames into the list's flat vertex array and the commands that
 * cover it. A rectangle is split into two triangles and takes the same path as loose ones: a
 * command is found or opened for the current clip and source, then the vertices are appended and
 * its count grows. Draw order is therefore call order, and a clip affects only what is added after
 * it.
 */
#include "platform/ui/draw_list_builder.hpp"

#include "platform/engine/game_object.hpp"

namespace platform::ui {

DrawListBuilder::DrawListBuilder(DrawList& list, Vec2 canvasSize, float scale, Vec2 screenSize) : list_(list) {
  list_.canvasSize = canvasSize;
  list_.scale = scale;
  list_.screenSize = screenSize;
}

DrawCommand& DrawListBuilder::CommandFor(DrawTexture texture, const std::string& sprite,
                                         const std::shared_ptr<text::Font>& font) {
  const float h = list_.canvasSize.y;
  Vec2 clipMin{0.0f}, clipMax{0.0f};
  if (clip_) {
    // Flipping y swaps the edges: on a canvas 720 high, a clip from y 100 to 300 becomes 420 to
    // 620.
    clipMin = Vec2(clip_->min.x, h - clip_->max.y);
    clipMax = Vec2(clip_->max.x, h - clip_->min.y);
  }
  if (!list_.commands.empty()) {
    DrawCommand& last = list_.commands.back();
    const bool sameClip = last.clipped == clip_.has_value() && (!clip_ || (last.clipMin == clipMin && last.clipMax == clipMax));
    const bool sameSource = last.texture == texture && (texture != DrawTexture::kSprite || last.sprite == sprite) &&
                            (texture != DrawTexture::kGlyphs || last.font == font);
    // Only the last command can be extended, as its vertices end the array; joining an earlier one
    // would break its contiguous run and the draw order.
    if (sameClip && sameSource) return last;
  }
  DrawCommand& command = list_.commands.emplace_back();
  command.texture = texture;
  if (texture == DrawTexture::kSprite) command.sprite = sprite;
  if (texture == DrawTexture::kGlyphs) command.font = font;
  command.firstVertex = static_cast<std::uint32_t>(list_.vertices.size());
  command.clipped = clip_.has_value();
  command.clipMin = clipMin;
  command.clipMax = clipMax;
  return command;
}

void DrawListBuilder::AddTriangles(const Affine2& toCanvas, std::span<const LocalVertex> vertices, DrawTexture texture,
                                   const std::string& sprite, const std::shared_ptr<text::Font>& font) {
  // Leftover vertices that make no full triangle are dropped: 8 become 6.
  const std::size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  // Must come before the vertices are pushed, because a new command takes the array's current size
  // as its first vertex.
  DrawCommand& command = CommandFor(texture, sprite, font);
  const float h = list_.canvasSize.y;
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 p = toCanvas.Apply(vertices[i].position);
    list_.vertices.push_back(DrawVertex{Vec2(p.x, h - p.y), vertices[i].uv, vertices[i].color});
  }
  command.vertexCount += static_cast<std::uint32_t>(count);
}

void DrawListBuilder::AddRect(const Affine2& toCanvas, const Rect& r, Vec4 uv, const Color& color, DrawTexture texture,
                              const std::string& sprite, const std::shared_ptr<text::Font>& font) {
  const LocalVertex tl{Vec2(r.min.x, r.max.y), Vec2(uv.x, uv.y), color};
  const LocalVertex tr{Vec2(r.max.x, r.max.y), Vec2(uv.z, uv.y), color};
  const LocalVertex bl{Vec2(r.min.x, r.min.y), Vec2(uv.x, uv.w), color};
  const LocalVertex br{Vec2(r.max.x, r.min.y), Vec2(uv.z, uv.w), color};
  const LocalVertex quad[6] = {tl, bl, br, tl, br, tr};
  AddTriangles(toCanvas, quad, texture, sprite, font);
}

}  // namespace platform::ui
