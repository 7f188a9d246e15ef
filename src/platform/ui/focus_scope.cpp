#include "platform/ui/focus_scope.hpp"

#include <algorithm>

namespace platform::ui {
namespace {

// The registry of enabled scopes, so the navigator need not walk every object each frame.
std::vector<FocusScope*>& Registry() {
  static std::vector<FocusScope*> scopes;
  return scopes;
}

std::uint64_t next_order = 0;

}  // namespace

const std::vector<FocusScope*>& FocusScope::Enabled() { return Registry(); }

void FocusScope::OnEnable() {
  enabled_order_ = ++next_order;
  Registry().push_back(this);
}

void FocusScope::OnDisable() { std::erase(Registry(), this); }

}  // namespace platform::ui
