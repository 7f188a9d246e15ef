#pragma once

// One hold on the game's pause: the game stays paused while any hold of its engine is taken,
// so a warning shown over the pause panel, or the pause panel under a question, lets go of
// the pause only when the last of them closes.

namespace platform {
class Engine;
}

namespace platform::ui {

class PauseHold {
 public:
  PauseHold() = default;
  PauseHold(const PauseHold&) = delete;
  PauseHold& operator=(const PauseHold&) = delete;
  ~PauseHold();

  /// Pauses `engine` (if not paused already) and keeps it paused until Release.
  void Take(Engine& engine);
  /// Gives the hold back; the game resumes when no other hold of that engine is left.
  void Release();
  bool taken() const { return engine_ != nullptr; }

 private:
  Engine* engine_ = nullptr;
};

}  // namespace platform::ui
