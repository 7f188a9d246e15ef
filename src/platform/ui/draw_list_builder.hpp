#pragma once

// Fills a DrawList: takes triangles in a control's own frame (canvas units, y up), maps them to
// the canvas, flips them to y down and merges runs that share a texture source and clip.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/draw_list.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

/// One corner in a control's frame: position (y up), uv (0, 0 = top-left), colour.
struct LocalVertex {
  Vec2 position{0.0f};
  Vec2 uv{0.0f};
  Color color{1.0f};
};

class DrawListBuilder {
 public:
  /// Starts a list for a canvas of canvasSize units at `scale` window pixels per unit.
  DrawListBuilder(DrawList& list, Vec2 canvasSize, float scale, Vec2 screenSize);

  /// Clips what follows to a canvas rectangle (y up), or clears the clip.
  void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
  /// Adds triangles (three vertices each) given in a control's frame.
  void AddTriangles(const Affine2& toCanvas, std::span<const LocalVertex> vertices, DrawTexture texture,
                    const std::string& sprite = {}, const std::shared_ptr<text::Font>& font = nullptr);
  /// Adds a rectangle of a control's frame with a uv rectangle (u0, v0, u1, v1).
  void AddRect(const Affine2& toCanvas, const Rect& rect, Vec4 uv, const Color& color, DrawTexture texture,
               const std::string& sprite = {}, const std::shared_ptr<text::Font>& font = nullptr);

 private:
  DrawCommand& CommandFor(DrawTexture texture, const std::string& sprite, const std::shared_ptr<text::Font>& font);

  DrawList& list_;
  std::optional<Rect> clip_;
};

}  // namespace platform::ui
