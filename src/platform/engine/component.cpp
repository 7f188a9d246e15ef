/*
 * Forwards object-level queries to the game object the component is attached to, and keeps a table
 * of named operations that can be called by string. The table comes into being with the first
 * registration and is searched in order by exact name.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/game_object.hpp"

namespace platform {

Component::~Component() = default;

// game_object_ starts out null, so these accessors may be used only once the component is
// attached.
Transform& Component::transform() const { return game_object_->transform(); }
Engine& Component::engine() const { return game_object_->engine(); }
const std::string& Component::name() const { return game_object_->name(); }
const std::string& Component::tag() const { return game_object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return game_object_->CompareTag(tag); }

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  if (!operations_) operations_ = std::make_unique<std::vector<std::pair<std::string, std::function<void()>>>>();
  for (auto& [existing, op] : *operations_) {
    if (existing == name) {
      op = std::move(operation);
      return;
    }
  }
  operations_->emplace_back(std::move(name), std::move(operation));
}

bool Component::CallOperation(std::string_view name) {
  if (!operations_) return false;
  for (const auto& [existing, op] : *operations_) {
    if (existing == name) {
      // Copy: the operation may register or replace operations while it runs.
      const auto call = op;
      // The call may have grown the vector and moved its entries, so neither `existing` nor `op`
      // may be read afterwards.
      call();
      return true;
    }
  }
  return false;
}

bool Component::HasOperation(std::string_view name) const {
  if (!operations_) return false;
  for (const auto& entry : *operations_) {
    if (entry.first == name) return true;
  }
  return false;
}

}  // namespace platform
