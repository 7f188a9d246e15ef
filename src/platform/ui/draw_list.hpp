#pragma once

// What the UI hands the renderer each frame: triangles in canvas pixels, in draw order.
//
// - Coordinates are canvas pixels with the origin at the top-left and y down; the canvas is
//   `canvasSize` big and covers the whole window. Screen pixels = canvas pixels * `scale`.
// - Every primitive (plain quads, sprites, glyphs, radial and horizontal fills) is already cut
//   into triangles: three vertices per triangle, no index buffer.
// - Vertex colours are straight (not premultiplied) alpha; draw with
//   SRC_ALPHA, ONE_MINUS_SRC_ALPHA blending and no depth test.
// - A command draws `vertexCount` vertices from `firstVertex` with one texture source, clipped
//   to `clip` (canvas pixels) when `clipped` is set (scroll lists).
// Texture sources:
//   kNone   : white texture; the vertex colour is the colour.
//   kSprite : the image named `sprite` ("Livery/Livery-12", generated textures by name), its
//             rgba multiplied by the vertex colour; an unknown name draws as kNone.
//   kGlyphs : the glyph atlas of `font` (single channel = coverage): rgb = vertex colour,
//             alpha = vertex alpha * coverage. Re-upload when `font->atlas().version` changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform::text {
class Font;
}

namespace platform::ui {

/// One corner of a triangle.
struct DrawVertex {
  Vec2 position{0.0f};  // canvas pixels, y down
  Vec2 uv{0.0f};        // 0..1, (0, 0) is the top-left of the image / first atlas row
  Color color{1.0f};
};

enum class DrawTexture : std::uint8_t { kNone, kSprite, kGlyphs };

/// A run of triangles sharing one texture source and clip rectangle.
struct DrawCommand {
  DrawTexture texture = DrawTexture::kNone;
  std::string sprite;                      // kSprite: the image's resource name
  std::shared_ptr<text::Font> font;        // kGlyphs: whose atlas to sample
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;           // a multiple of 3
  bool clipped = false;
  Vec2 clipMin{0.0f};                      // canvas pixels, top-left
  Vec2 clipMax{0.0f};                      // canvas pixels, bottom-right
};

/// Everything the UI draws in one frame, for one canvas.
struct DrawList {
  Vec2 canvasSize{1280.0f, 720.0f};  // canvas pixels covering the window
  float scale = 1.0f;                // window pixels per canvas pixel
  Vec2 screenSize{1280.0f, 720.0f};  // window pixels the list was laid out for
  std::vector<DrawVertex> vertices;
  std::vector<DrawCommand> commands;

  /// Empties the list but keeps its storage.
  void Clear() {
    vertices.clear();
    commands.clear();
  }
};

}  // namespace platform::ui
