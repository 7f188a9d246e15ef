/*
 * Keeps an object's active state, scene and component list in step with its place in the
 * hierarchy, and tells the engine about changes. SetActive and ParentChanged both work out the
 * hierarchy flag from the object's own flag and its parent's, and notify the engine only when the
 * result differs. Attach fills in a component's owner and type data before the engine sees it. The
 * order of a scene's roots is read and changed in the scene's own list.
 */
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
  transform_.game_object_ = this;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Layer {} of '{}' is outside 0..31; kept {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  const Transform* parent = transform_.parent();
  // Under an inactive parent, switching the object on changes only its own flag: this stays false,
  // equals the stored value, and no hooks run.
  const bool now = active && (!parent || parent->gameObject().active_in_hierarchy_);
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (destroyed()) return;
  if (now) engine_->HierarchyActivated(*this);
  else engine_->HierarchyDeactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks, std::uint8_t lifecycle,
                        const void* typeKey) {
  Component& c = *component;
  c.game_object_ = this;
  c.type_key_ = typeKey;
  c.lifecycle_ = lifecycle;
  c.hooks_ = hooks;
  components_.push_back(std::move(component));
  if (destroyed()) {
    Log::Warning("A component was added to the destroyed object '{}'", name_);
    engine_->Destroy(&c);
    return;
  }
  engine_->AttachComponent(*this, c);
}

void GameObject::SendMessage(std::string_view name) {
  if (!active_in_hierarchy_ || destroyed()) return;
  // Goes by index and reads the size again each time, because an operation may add components to
  // this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed()) c->CallOperation(name);
  }
}

void GameObject::ParentChanged() {
  const Transform* parent = transform_.parent();
  if (parent) {
    engine_->RemoveRoot(*this);
    SetSceneRecursive(parent->gameObject().scene_);
  } else {
    // A detached object becomes a root of the scene it was already in.
    engine_->AddRoot(*this, *scene_);
  }
  const bool now = active_self_ && (!parent || parent->gameObject().active_in_hierarchy_);
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (destroyed()) return;
  if (now) engine_->HierarchyActivated(*this);
  else engine_->HierarchyDeactivated(*this);
}

int GameObject::RootIndex() const {
  const auto& roots = scene_->roots_;
  const auto it = std::find(roots.begin(), roots.end(), this);
  return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void GameObject::SetRootIndex(int index) {
  auto& roots = scene_->roots_;
  std::erase(roots, this);
  const auto size = static_cast<int>(roots.size());
  // The index counts positions after the object was taken out: with roots A, B, C, moving A to 1
  // gives B, A, C. A negative or too large index puts it last.
  const int at = (index < 0 || index > size) ? size : index;
  roots.insert(roots.begin() + at, this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().SetSceneRecursive(scene);
}

}  // namespace platform
