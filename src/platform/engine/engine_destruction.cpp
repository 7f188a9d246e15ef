// Destruction: references read as nothing at once, hooks and memory go at the end of the frame.
#include "platform/engine/engine.hpp"

#include "platform/log/log.hpp"

namespace platform {

// Walks the object and its descendants. Each MarkDestroyed raises the slot's generation, so a Ref
// to the object, its transform or a component resolves to nullptr from here on, while the memory
// stays until DestroyPending.
void Engine::MarkTreeDestroyed(GameObject& object) {
  object.MarkDestroyed();
  --live_objects_;
  object.destroy_pending_ = true;
  object.transform_.MarkDestroyed();
  for (const auto& c : object.components_) {
    c->MarkDestroyed();
    if (Behaviour* b = c->AsBehaviour()) {
      Unregister(*b);
      b->StopAllRoutines();
    }
  }
  for (Transform* child : object.transform_.children_) MarkTreeDestroyed(child->gameObject());
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed()) return;
  MarkTreeDestroyed(*object);
  destroy_queue_.push_back(object);
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed()) return;
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  // The due time is in game time, so a pause or a slower time scale stretches the delay: at time
  // 10 a delay of 2.5 is due at 12.5.
  delayed_destroys_.push_back({object, time_.time + delay});
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed()) return;
  // The transform is a member of its object, not an entry in components_, so it cannot be freed on
  // its own.
  if (component == &component->gameObject().transform()) {
    Log::Warning("The transform of '{}' cannot be destroyed; destroy the object instead", component->name());
    return;
  }
  component->MarkDestroyed();
  if (Behaviour* b = component->AsBehaviour()) {
    Unregister(*b);
    b->StopAllRoutines();
  }
  component_destroy_queue_.push_back(component);
}

void Engine::DestroyNow(GameObject& object) {
  // Hooks first for the whole tree, while every object is still in memory.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Flags are cleared before the hook runs, so a second visit to this component repeats neither
    // hook.
    if (c.enable_notified_) {
      c.enable_notified_ = false;
      c.OnDisable();
    }
    if (c.awoken_) {
      c.awoken_ = false;
      c.OnDestroy();
    }
  }
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
    DestroyNow(object.transform_.children_[i]->gameObject());
  }
}

void Engine::ReleaseTree(GameObject& object) {
  for (Transform* child : object.transform_.children_) ReleaseTree(child->gameObject());
  // Read after the children are released, since their removal may have moved this object. With
  // five objects stored, releasing index 1 moves the one at 4 into its place and sets its
  // storage_index_ to 1.
  const std::size_t index = object.storage_index_;
  if (index != objects_.size() - 1) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->storage_index_ = index;
  }
  objects_.pop_back();  // frees the object, its components and transform
}

void Engine::DestroyPending() {
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    for (std::size_t i = 0; i < component_destroy_queue_.size(); ++i) {
      Component* c = component_destroy_queue_[i];
      GameObject& owner = c->gameObject();
      if (owner.destroy_pending_) continue;  // goes with its object
      if (c->enable_notified_) {
        c->enable_notified_ = false;
        c->OnDisable();
      }
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
    // Freeing waits until the hooks above have run. One of them may have destroyed an owner, whose
    // components are then left for ReleaseTree.
    for (Component* c : std::exchange(component_destroy_queue_, {})) {
      GameObject& owner = c->gameObject();
      if (owner.destroy_pending_) continue;
      std::erase_if(owner.components_, [c](const auto& owned) { return owned.get() == c; });
    }

    // Hooks may destroy more objects; they join the queue and get their hooks too.
    for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
      GameObject* object = destroy_queue_[i];
      const Transform* parent = object->transform_.parent_;
      if (parent && parent->gameObject().destroy_pending_) continue;  // its ancestor covers it
      DestroyNow(*object);
    }
    std::vector<GameObject*> tops;
    // Coverage is checked again because a hook may have destroyed an ancestor of an object already
    // handled. The tops are collected before anything is freed, as the check reads parents that
    // ReleaseTree may free.
    for (GameObject* object : std::exchange(destroy_queue_, {})) {
      const Transform* parent = object->transform_.parent_;
      if (parent && parent->gameObject().destroy_pending_) continue;
      tops.push_back(object);
    }
    for (GameObject* object : tops) {
      // The link from the parent or the root list goes first, or it would point to freed memory.
      if (Transform* parent = object->transform_.parent_) std::erase(parent->children_, &object->transform_);
      else RemoveRoot(*object);
      ReleaseTree(*object);
    }
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->destroyed()) return;
  if (object->transform().parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent", object->name());
    return;
  }
  scenes_->MoveGameObjectToScene(*object, scenes_->persistentScene());
}

}  // namespace platform
