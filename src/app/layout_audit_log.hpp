#pragma once

// The layout audit of a run, for its report: each scene with a canvas audited once, when it
// first finishes loading, at the run's --size and --screen-inches, the findings merged.

#include <memory>
#include <set>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/layout_audit.hpp"

namespace app {

class LayoutAuditLog {
 public:
  LayoutAuditLog(platform::Vec2 size, float screenInches);
  /// Audits each scene of the engine that loads from now on (the first load of each name).
  void Attach(platform::Engine& engine);
  /// The findings so far (size set, nothing audited before a scene loads).
  const platform::ui::LayoutAuditResult& result() const { return state_->result; }

 private:
  struct State {
    platform::Vec2 size{0.0f};
    float inches = 6.5f;
    std::set<std::string> audited;
    platform::ui::LayoutAuditResult result;
  };
  std::shared_ptr<State> state_;
};

}  // namespace app
