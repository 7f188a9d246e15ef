#pragma once

#include <string_view>

#include "platform/render/frame_packet.hpp"
#include "platform/render/image.hpp"

namespace platform {

/// Turns a frame's description into pixels (OpenGL) or into nothing (headless runs).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws one frame.
  virtual void Render(const FramePacket& frame) = 0;
  /// The last frame's pixels, rows top first; empty when the backend keeps none.
  virtual Image ReadPixels() { return {}; }
  /// Frees the GPU copies the last frame did not use (memory runs short); they come back when drawn.
  virtual void ReleaseUnusedCopies() {}
  virtual std::string_view name() const = 0;
};

}  // namespace platform
