/*
 * Keeps the taken holds of all engines in one process-wide list, which Release searches for
 * another hold on the same engine before it resumes the game.
 */
#include "platform/ui/pause_hold.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.hpp"

namespace platform::ui {
namespace {

std::vector<PauseHold*>& Holds() {
  static std::vector<PauseHold*> holds;
  return holds;
}

}  // namespace

PauseHold::~PauseHold() {
  // Only forgotten here: the engine may already be gone with its scene.
  std::erase(Holds(), this);
}

void PauseHold::Take(Engine& engine) {
  // A hold belongs to one engine at a time; a second Take changes nothing until Release.
  if (engine_) return;
  engine_ = &engine;
  Holds().push_back(this);
  engine.SetPaused(true);
}

void PauseHold::Release() {
  Engine* engine = engine_;
  if (!engine) return;
  engine_ = nullptr;
  std::erase(Holds(), this);
  const bool held = std::any_of(Holds().begin(), Holds().end(), [engine](const PauseHold* h) { return h->engine_ == engine; });
  if (!held) engine->SetPaused(false);
}

}  // namespace platform::ui
