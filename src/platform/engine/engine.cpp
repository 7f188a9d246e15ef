#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log/log.hpp"

namespace platform {

// ---- hook lists ----------------------------------------------------------

int Engine::HookList::Add(Behaviour* behaviour) {
  items.push_back(behaviour);
  return static_cast<int>(items.size() - 1);
}

void Engine::HookList::Remove(int& slot) {
  if (slot < 0) return;
  items[static_cast<std::size_t>(slot)] = nullptr;
  has_holes = true;
  slot = -1;
}

void Engine::HookList::Compact(int Behaviour::*slot_member) {
  if (!has_holes) return;
  std::size_t kept = 0;
  for (Behaviour* b : items) {
    if (!b) continue;
    b->*slot_member = static_cast<int>(kept);
    items[kept++] = b;
  }
  items.resize(kept);
  has_holes = false;
}

// ---- construction and teardown -------------------------------------------

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
  tearing_down_ = true;
  // Every object gets its OnDisable / OnDestroy, then memory goes, then the routines.
  for (const auto& scene : scenes_->scenes()) {
    for (GameObject* root : std::vector<GameObject*>(scene->roots_)) Destroy(root);
  }
  DestroyPending();
  systems_.clear();
}

void Engine::SetQualityLevel(int level) { quality_level_ = std::clamp(level, 0, 5); }

void Engine::AddSystem(EngineSystem* system) {
  if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

std::size_t Engine::objectCount() const { return live_objects_; }

// ---- creating objects ------------------------------------------------------

Scene& Engine::TargetScene() {
  if (Scene* building = routines_.currentScene()) return *building;
  return *scenes_->activeScene();
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  if (parent && parent->destroyed()) parent = nullptr;
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  object.storage_index_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++live_objects_;
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
    object.scene_ = parent->gameObject().scene_;
    object.active_in_hierarchy_ = parent->gameObject().active_in_hierarchy_;
  } else {
    AddRoot(object, TargetScene());
  }
  return &object;
}

GameObject* Engine::Instantiate(const Template& source, Transform* parent) {
  return Build(source, parent, nullptr);
}

GameObject* Engine::Instantiate(const Template& source, const Vec3& position, const Quat& rotation, Transform* parent) {
  const Pose pose{position, rotation};
  return Build(source, parent, &pose);
}

GameObject* Engine::Build(const Template& source, Transform* parent, const Pose* pose) {
  if (!source) {
    Log::Error("Cannot make a copy of the template '{}': it has no builder", source.name);
    return nullptr;
  }
  // Nothing in the copy wakes until the whole tree is built and placed.
  ++construction_depth_;
  GameObject* root = source.build(*this);
  if (root) {
    if (parent) root->transform().SetParent(parent, false);
    if (pose) root->transform().SetPositionAndRotation(pose->position, pose->rotation);
  }
  --construction_depth_;
  if (construction_depth_ == 0) FlushDeferred();
  return root;
}

void Engine::AddRoot(GameObject& object, Scene& scene) {
  if (std::find(scene.roots_.begin(), scene.roots_.end(), &object) == scene.roots_.end()) scene.roots_.push_back(&object);
  object.SetSceneRecursive(&scene);
}

void Engine::RemoveRoot(GameObject& object) {
  if (object.scene_) std::erase(object.scene_->roots_, &object);
}

// ---- activation -------------------------------------------------------------

bool Engine::ActivationDeferred(const GameObject& object) const {
  return construction_depth_ > 0 || (object.scene_ && object.scene_->state_ == SceneState::Loading);
}

void Engine::AttachComponent(GameObject& object, Component& component) {
  if (!object.active_in_hierarchy_) return;
  if (ActivationDeferred(object)) {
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
    component.awoken_ = true;
    component.Awake();
    if (component.destroyed() || !object.active_in_hierarchy_) return;
  }
  if (!component.enabledSelf() || component.enable_notified_) return;
  component.enable_notified_ = true;
  component.OnEnable();
  Behaviour* behaviour = component.AsBehaviour();
  if (!behaviour || !behaviour->enable_notified_ || behaviour->destroyed()) return;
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
  Behaviour* behaviour = component.AsBehaviour();
  if (component.enable_notified_) {
    component.enable_notified_ = false;
    if (behaviour) Unregister(*behaviour);
    component.OnDisable();
  }
  if (behaviour && stopRoutines) behaviour->StopAllRoutines();
}

void Engine::HierarchyActivated(GameObject& object) {
  const bool deferred = ActivationDeferred(object);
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
    if (!object.active_in_hierarchy_ || object.destroyed()) return;
  }
  if (object.transform_.children_.empty()) return;
  for (Transform* child : std::vector<Transform*>(object.transform_.children_)) {
    GameObject& g = child->gameObject();
    if (!g.active_self_ || g.destroyed() || g.active_in_hierarchy_) continue;
    if (child->parent_ != &object.transform_ || !object.active_in_hierarchy_) continue;
    g.active_in_hierarchy_ = true;
    HierarchyActivated(g);
  }
}

void Engine::HierarchyDeactivated(GameObject& object) {
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) DeactivateComponent(*object.components_[i], true);
  if (object.transform_.children_.empty()) return;
  for (Transform* child : std::vector<Transform*>(object.transform_.children_)) {
    GameObject& g = child->gameObject();
    if (!g.active_in_hierarchy_ || child->parent_ != &object.transform_) continue;
    g.active_in_hierarchy_ = false;
    HierarchyDeactivated(g);
  }
}

void Engine::WakeTree(GameObject& root) {
  if (root.destroyed() || !root.active_in_hierarchy_) return;
  const std::size_t count = root.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    ActivateComponent(*root.components_[i]);
    if (!root.active_in_hierarchy_ || root.destroyed()) return;
  }
  for (Transform* child : std::vector<Transform*>(root.transform_.children_)) WakeTree(child->gameObject());
}

void Engine::FlushDeferred() {
  while (!deferred_.empty()) {
    const auto pending = std::move(deferred_);
    deferred_.clear();
    for (const Ref<Component>& ref : pending) {
      Component* c = ref.get();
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
  if (!object.active_in_hierarchy_ || !behaviour.awoken_ || behaviour.pending_activation_) return;
  if (ActivationDeferred(object)) return;
  ActivateComponent(behaviour);
}

void Engine::BehaviourDisabled(Behaviour& behaviour) { DeactivateComponent(behaviour, false); }

void Engine::Register(Behaviour& b) {
  if ((b.hooks_ & kHookUpdate) && b.update_slot_ < 0) b.update_slot_ = update_.Add(&b);
  if ((b.hooks_ & kHookLateUpdate) && b.late_update_slot_ < 0) b.late_update_slot_ = late_update_.Add(&b);
  if ((b.hooks_ & kHookFixedUpdate) && b.fixed_update_slot_ < 0) b.fixed_update_slot_ = fixed_update_.Add(&b);
}

void Engine::Unregister(Behaviour& b) {
  update_.Remove(b.update_slot_);
  late_update_.Remove(b.late_update_slot_);
  fixed_update_.Remove(b.fixed_update_slot_);
}

// ---- destruction -----------------------------------------------------------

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
  delayed_destroys_.push_back({object, time_.time + delay});
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed()) return;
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
    for (GameObject* object : std::exchange(destroy_queue_, {})) {
      const Transform* parent = object->transform_.parent_;
      if (parent && parent->gameObject().destroy_pending_) continue;
      tops.push_back(object);
    }
    for (GameObject* object : tops) {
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

// ---- lookups ---------------------------------------------------------------

namespace {

bool Visit(GameObject& object, const std::function<bool(GameObject&)>& visit, bool includeInactive) {
  if (object.destroyed()) return true;
  if (!includeInactive && !object.activeInHierarchy()) return true;
  if (!visit(object)) return false;
  for (Transform* child : object.transform().children()) {
    if (!Visit(child->gameObject(), visit, includeInactive)) return false;
  }
  return true;
}

}  // namespace

void Engine::ForEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
  for (const auto& scene : scenes_->scenes()) {
    if (scene->state_ != SceneState::Loaded) continue;
    for (GameObject* root : scene->roots_) {
      if (!Visit(*root, visit, includeInactive)) return;
    }
  }
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  GameObject* found = nullptr;
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    ForEachObject([&](GameObject& object) {
      if (object.name() == nameOrPath) found = &object;
      return found == nullptr;
    });
    return found;
  }
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  for (const auto& scene : scenes_->scenes()) {
    if (scene->state_ != SceneState::Loaded) continue;
    for (GameObject* root : scene->roots_) {
      if (root->destroyed() || !root->activeInHierarchy() || root->name() != first) continue;
      Transform* t = root->transform().Find(rest);
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& object) {
    if (object.CompareTag(tag)) found = &object;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  ForEachObject([&](GameObject& object) {
    if (object.CompareTag(tag)) found.push_back(&object);
    return true;
  });
  return found;
}

// ---- the frame -------------------------------------------------------------

void Engine::RunStarts() {
  for (std::size_t i = 0; i < start_queue_.size(); ++i) {
    Behaviour* b = start_queue_[i].get();
    if (!b) continue;
    b->start_queued_ = false;
    // One disabled before its first frame is queued again when enabled.
    if (!b->enable_notified_ || b->started_) continue;
    b->started_ = true;
    b->Start();
    if (b->enable_notified_ && !b->destroyed()) Register(*b);
  }
  start_queue_.clear();
}

void Engine::RunFixedStep() {
  const float step = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : 0.02f;
  const float frame_delta = time_.deltaTime;
  while (time_.fixedTime + step <= time_.time + 1e-7) {
    time_.fixedTime += step;
    time_.inFixedTimeStep = true;
    time_.deltaTime = step;
    const std::size_t count = fixed_update_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Behaviour* b = fixed_update_.items[i]) b->FixedUpdate();
    }
    fixed_update_.Compact(&Behaviour::fixed_update_slot_);
    for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) system->FixedStep(step);
  }
  time_.inFixedTimeStep = false;
  time_.deltaTime = frame_delta;
}

void Engine::RunScheduledCalls() {
  const double now = time_.time;
  const std::size_t count = scheduled_calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* target = scheduled_calls_[i].target.get();
    if (!target || scheduled_calls_[i].due > now) continue;
    const std::string name = scheduled_calls_[i].name;
    if (scheduled_calls_[i].rate >= 0.0) scheduled_calls_[i].due += scheduled_calls_[i].rate;
    else scheduled_calls_[i].target = nullptr;
    target->CallOperation(name);  // an unknown name is ignored
  }
  std::erase_if(scheduled_calls_, [](const ScheduledCall& call) { return !call.target; });

  for (std::size_t i = 0; i < delayed_destroys_.size(); ++i) {
    if (delayed_destroys_[i].due <= now) Destroy(delayed_destroys_[i].object.get());
  }
  std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void Engine::Frame(float unscaledDeltaSeconds) {
  const float dt = std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
  time_.time += time_.deltaTime;

  RunFixedStep();
  RunStarts();

  const std::size_t updates = update_.items.size();
  for (std::size_t i = 0; i < updates; ++i) {
    if (Behaviour* b = update_.items[i]) b->Update();
  }
  update_.Compact(&Behaviour::update_slot_);

  RunScheduledCalls();
  routines_.StepFrame(routineClock());

  const std::size_t late_updates = late_update_.items.size();
  for (std::size_t i = 0; i < late_updates; ++i) {
    if (Behaviour* b = late_update_.items[i]) b->LateUpdate();
  }
  late_update_.Compact(&Behaviour::late_update_slot_);

  for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) system->Draw();
  routines_.StepEndOfFrame(routineClock());
  DestroyPending();
  scenes_->Step();
}

}  // namespace platform
