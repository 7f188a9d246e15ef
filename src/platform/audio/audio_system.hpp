#pragma once

// Once per frame, at draw time: runs the main-thread queue (background results, MP3 chunks),
// places the listener, syncs every source's fields and streams, and lets the backend tidy up.
// Register it with engine.AddSystem() after Audio::Open(). While the engine is paused the
// sources that were playing hold where they are; sounds started meanwhile (the buttons of a
// pause panel) play as usual.

#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Engine;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  /// A system for that engine (which must outlive it).
  explicit AudioSystem(Engine& engine) : engine_(engine) {}
  void Draw() override;
  void Paused(bool paused) override;
  /// Focus lost or the background: every playing sound holds until the game is back (and, if
  /// the game is paused then, until it resumes).
  void OnAppEvent(AppEvent event) override;

 private:
  Engine& engine_;
  std::vector<Ref<AudioSource>> held_;
  /// Held while the game is away.
  std::vector<Ref<AudioSource>> away_;
};

}  // namespace platform
