/*
 * Tallies each frame's contents without drawing: the frame count keeps growing, while the other
 * totals describe just the latest frame.
 */
#include "platform/render/null_backend.hpp"

namespace platform {

void NullBackend::Render(const FramePacket& frame) {
  ++frames_;
  last_items_ = 0;
  last_overlays_ = 0;
  for (const CameraPass& pass : frame.passes) {
    last_items_ += pass.list.opaque.size() + pass.list.transparent.size();
    last_overlays_ += pass.overlays.size();
  }
  last_screen_ = frame.screen.size();
  last_passes_ = frame.passes.size();
}

}  // namespace platform
