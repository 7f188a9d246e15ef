#pragma once

#include <cstddef>

#include "platform/render/render_backend.hpp"

namespace platform {

/// Draws nothing; counts what it was given, for headless runs and tests.
class NullBackend final : public RenderBackend {
 public:
  /// Counts the frame and what it holds.
  void Render(const FramePacket& frame) override;
  std::string_view name() const override { return "null"; }

  /// Frames given so far.
  std::size_t frames() const { return frames_; }
  /// Meshes, line and text batches, and screen batches of the last frame, over every pass.
  std::size_t lastItems() const { return last_items_; }
  std::size_t lastOverlays() const { return last_overlays_; }
  std::size_t lastScreenBatches() const { return last_screen_; }
  std::size_t lastPasses() const { return last_passes_; }

 private:
  std::size_t frames_ = 0;
  std::size_t last_items_ = 0;
  std::size_t last_overlays_ = 0;
  std::size_t last_screen_ = 0;
  std::size_t last_passes_ = 0;
};

}  // namespace platform
