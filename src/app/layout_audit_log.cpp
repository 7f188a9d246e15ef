/*
 * Audits scene layouts from a scene-loaded listener that shares one state with the log, so
 * findings from all audited scenes merge into a single result.
 */
#include "app/layout_audit_log.hpp"

#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/canvas.hpp"

namespace app {

LayoutAuditLog::LayoutAuditLog(platform::Vec2 size, float screenInches) : state_(std::make_shared<State>()) {
  state_->size = size;
  state_->inches = screenInches;
  state_->result.size = size;
}

void LayoutAuditLog::Attach(platform::Engine& engine) {
  // The listener stays with the engine, so it holds the state weakly and does nothing once the log
  // is gone.
  std::weak_ptr<State> weak = state_;
  engine.scenes().AddLoadedListener([&engine, weak](platform::Scene& scene) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state || state->audited.count(scene.name()) > 0) return;
    bool canvases = false;
    for (const platform::GameObject* root : scene.rootObjects()) canvases |= root->GetComponent<platform::ui::Canvas>() != nullptr;
    if (!canvases) return;  // a tile: nothing on screen of its own
    // Noted only once a canvas was found: a scene without one is looked at again on its next load.
    state->audited.insert(scene.name());
    const platform::ui::LayoutAuditResult found = platform::ui::AuditLayout(engine, state->size, state->inches);
    platform::Log::Info("Layout audit of {}: {} screens and panels, {} outside, {} overlapping", scene.name(), found.audited,
                        found.outside.size(), found.overlapping.size());
    state->result.Merge(found);
  });
}

}  // namespace app
