#pragma once

// Once per frame, at draw time: runs the main-thread queue (background results, MP3 chunks),
// places the listener, syncs every source's fields and streams, and lets the backend tidy up.
// Register it with engine.AddSystem() after Audio::Open().

#include "platform/engine/engine_system.hpp"

namespace platform {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  /// A system for that engine (which must outlive it).
  explicit AudioSystem(Engine& engine) : engine_(engine) {}
  void Draw() override;

 private:
  Engine& engine_;
};

}  // namespace platform
