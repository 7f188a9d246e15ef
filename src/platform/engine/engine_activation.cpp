// Waking and sleeping: Awake, OnEnable and OnDisable as objects and behaviours change state,
// and the per-frame hook lists they join and leave.
#include "platform/engine/engine.hpp"

#include "platform/log/log.hpp"

namespace platform {

// Activation waits during any template build, whichever object is concerned, and while the
// object's own scene is loading.
bool Engine::ActivationDeferred(const GameObject& object) const {
  return construction_depth_ > 0 || (object.scene_ && object.scene_->state_ == SceneState::Loading);
}

void Engine::AttachComponent(GameObject& object, Component& component) {
  if (!object.active_in_hierarchy_) return;
  if (ActivationDeferred(object)) {
    // Only builds queue the component here; during a plain scene load nothing is queued, because
    // the scene wakes its objects itself. The flag keeps a component from being queued twice.
    if (construction_depth_ > 0 && !component.pending_activation_) {
      component.pending_activation_ = true;
      deferred_.push_back(&component);
    }
    return;
  }
  ActivateComponent(component);
}

void Engine::ActivateComponent(Component& component) {
  if (component.destroyed()) return;
  component.pending_activation_ = false;
  const GameObject& object = component.gameObject();
  if (!component.awoken_) {
    // Set before the call, so that a nested activation from inside Awake does not run Awake again.
    component.awoken_ = true;
    component.Awake();
    // Awake may have destroyed the component or switched its object off; in that case OnEnable
    // must not follow.
    if (component.destroyed() || !object.active_in_hierarchy_) return;
  }
  Behaviour* behaviour = (component.lifecycle_ & kIsBehaviour) ? static_cast<Behaviour*>(&component) : nullptr;
  if (component.enable_notified_ || !(behaviour ? behaviour->enabled_ : component.enabledSelf())) return;
  // Set before OnEnable, so that a disable from inside the hook finds it set and sends the
  // matching OnDisable. The check after the hook then sees it cleared and stops.
  component.enable_notified_ = true;
  if (component.lifecycle_ & kOverridesOnEnable) component.OnEnable();
  if (!behaviour || !behaviour->enable_notified_ || behaviour->destroyed()) return;
  // A behaviour that has not started goes to the start queue instead of the hook lists;
  // start_queued_ prevents a second entry if it is toggled before then. One that has started
  // rejoins the lists directly.
  if (!behaviour->started_) {
    if (!behaviour->start_queued_) {
      behaviour->start_queued_ = true;
      start_queue_.push_back(behaviour);
    }
  } else {
    Register(*behaviour);
  }
}

void Engine::DeactivateComponent(Component& component, bool stopRoutines) {
  Behaviour* behaviour = (component.lifecycle_ & kIsBehaviour) ? static_cast<Behaviour*>(&component) : nullptr;
  if (component.enable_notified_) {
    component.enable_notified_ = false;
    if (behaviour) Unregister(*behaviour);
    if (component.lifecycle_ & kOverridesOnDisable) component.OnDisable();
  }
  // Stands outside the check above because a disabled behaviour can still have routines running
  // when its object is deactivated.
  if (behaviour && stopRoutines && !behaviour->routines_.empty()) behaviour->StopAllRoutines();
}

void Engine::HierarchyActivated(GameObject& object) {
  const bool deferred = ActivationDeferred(object);
  // The count is fixed up front: a component added by a hook goes through AttachComponent, which
  // activates or queues it. Indexing stays valid if the vector grows.
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed()) continue;
    if (deferred) {
      if (construction_depth_ > 0 && !c.pending_activation_) {
        c.pending_activation_ = true;
        deferred_.push_back(&c);
      }
    } else {
      ActivateComponent(c);
    }
    // A hook may have switched the object off or destroyed it, so the remaining components and
    // children are left alone.
    if (!object.active_in_hierarchy_ || object.destroyed()) return;
  }
  if (object.transform_.children_.empty()) return;
  const WalkFrame frame(walk_, object.transform_.children_);
  for (std::size_t i = frame.begin; i < frame.end; ++i) {
    // Read through walk_ by index each time, since nested walks push onto the same stack and may
    // reallocate it.
    Transform* child = walk_[i];
    GameObject& g = child->gameObject();
    // A child already active was woken by a hook during this walk and must not be walked again.
    if (!g.active_self_ || g.destroyed() || g.active_in_hierarchy_) continue;
    // A hook may also have moved the child to another parent or deactivated this object since the
    // list was copied.
    if (child->parent_ != &object.transform_ || !object.active_in_hierarchy_) continue;
    g.active_in_hierarchy_ = true;
    HierarchyActivated(g);
  }
}

void Engine::HierarchyDeactivated(GameObject& object) {
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) DeactivateComponent(*object.components_[i], true);
  if (object.transform_.children_.empty()) return;
  const WalkFrame frame(walk_, object.transform_.children_);
  for (std::size_t i = frame.begin; i < frame.end; ++i) {
    Transform* child = walk_[i];
    GameObject& g = child->gameObject();
    if (!g.active_in_hierarchy_ || child->parent_ != &object.transform_) continue;
    // Cleared before the descent, so hooks below already see this child as inactive.
    g.active_in_hierarchy_ = false;
    HierarchyDeactivated(g);
  }
}

// Unlike HierarchyActivated, this expects the active flags to be set already and only delivers the
// activation that was held back. It does not test for deferral, so the caller must decide that the
// tree may wake.
void Engine::WakeTree(GameObject& root) {
  if (root.destroyed() || !root.active_in_hierarchy_) return;
  const std::size_t count = root.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    ActivateComponent(*root.components_[i]);
    if (!root.active_in_hierarchy_ || root.destroyed()) return;
  }
  if (root.transform_.children_.empty()) return;
  const WalkFrame frame(walk_, root.transform_.children_);
  for (std::size_t i = frame.begin; i < frame.end; ++i) WakeTree(walk_[i]->gameObject());
}

void Engine::FlushDeferred() {
  // Hooks run here may build further templates and queue more components, so the loop repeats
  // until a pass leaves the queue empty.
  while (!deferred_.empty()) {
    const auto pending = std::move(deferred_);
    deferred_.clear();
    for (const Ref<Component>& ref : pending) {
      Component* c = ref.get();
      // A cleared flag means the component was activated by another route after it was queued.
      if (!c || !c->pending_activation_) continue;
      const GameObject& object = c->gameObject();
      if (!object.active_in_hierarchy_) {
        c->pending_activation_ = false;  // it wakes when its object becomes active
        continue;
      }
      if (ActivationDeferred(object)) continue;  // its scene wakes it when loaded
      ActivateComponent(*c);
    }
  }
}

void Engine::BehaviourEnabled(Behaviour& behaviour) {
  const GameObject& object = behaviour.gameObject();
  // A behaviour not yet awoken, or still pending, needs nothing here: its later activation reads
  // enabled_ itself.
  if (!object.active_in_hierarchy_ || !behaviour.awoken_ || behaviour.pending_activation_) return;
  if (ActivationDeferred(object)) return;
  ActivateComponent(behaviour);
}

// Disabling alone leaves routines running; deactivating the object stops them.
void Engine::BehaviourDisabled(Behaviour& behaviour) { DeactivateComponent(behaviour, false); }

void Engine::Register(Behaviour& b) {
  // A negative slot means not listed, so registering twice adds no second entry.
  if ((b.hooks_ & kHookUpdate) && b.update_slot_ < 0) b.update_slot_ = update_.Add(&b);
  if ((b.hooks_ & kHookLateUpdate) && b.late_update_slot_ < 0) b.late_update_slot_ = late_update_.Add(&b);
  if ((b.hooks_ & kHookFixedUpdate) && b.fixed_update_slot_ < 0) b.fixed_update_slot_ = fixed_update_.Add(&b);
}

void Engine::Unregister(Behaviour& b) {
  // Remove ignores negative slots, so hooks the behaviour never joined need no test.
  update_.Remove(b.update_slot_);
  late_update_.Remove(b.late_update_slot_);
  fixed_update_.Remove(b.fixed_update_slot_);
}

}  // namespace platform
