/*
 * Creates objects, builds template copies, and keeps the hook lists and the list of driven
 * systems. Every new object is owned by objects_, while parents, scenes and hook lists hold plain
 * pointers to it. An object joins either its parent's children or a scene's roots. Template copies
 * are built with activation held back, then woken together.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/log/log.hpp"

namespace platform {

// ---- hook lists ----------------------------------------------------------

int Engine::HookList::Add(Behaviour* behaviour) {
  items.push_back(behaviour);
  return static_cast<int>(items.size() - 1);
}

void Engine::HookList::Remove(int& slot) {
  if (slot < 0) return;
  // Only a hole is left, so a behaviour can leave during a pass without shifting the items still
  // to be visited.
  items[static_cast<std::size_t>(slot)] = nullptr;
  has_holes = true;
  slot = -1;
}

void Engine::HookList::Compact(int Behaviour::*slot_member) {
  if (!has_holes) return;
  std::size_t kept = 0;
  for (Behaviour* b : items) {
    if (!b) continue;
    // Slots are rewritten as items move down: for {A, null, C}, C goes from slot 2 to slot 1 and
    // the list shrinks to two.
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
    // Walks a copy of the roots, so the loop does not depend on roots_ staying unchanged during
    // Destroy.
    for (GameObject* root : std::vector<GameObject*>(scene->roots_)) Destroy(root);
  }
  DestroyPending();
  systems_.clear();
}

void Engine::SetQualityLevel(int level) { quality_level_ = std::clamp(level, 0, 5); }

void Engine::AddSystem(EngineSystem* system) {
  // Null and already registered systems are ignored, so a system is listed at most once.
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
  // A destroyed parent counts as none, and the object becomes a root.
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
    // An object created under an inactive parent starts inactive in the hierarchy.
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
    // Parenting comes first, without keeping the world pose; the requested world pose is then set
    // under the final parent.
    if (parent) root->transform().SetParent(parent, false);
    if (pose) root->transform().SetPositionAndRotation(pose->position, pose->rotation);
  }
  --construction_depth_;
  // A builder may instantiate other templates: the depth goes 1, 2, 1, 0, and only the outermost
  // build wakes the objects.
  if (construction_depth_ == 0) FlushDeferred();
  return root;
}

void Engine::AddRoot(GameObject& object, Scene& scene) {
  if (std::find(scene.roots_.begin(), scene.roots_.end(), &object) == scene.roots_.end()) scene.roots_.push_back(&object);
  object.SetSceneRecursive(&scene);
}

void Engine::RemoveRoot(GameObject& object) {
  // Order of the remaining roots is kept; an object without a scene has nothing to leave.
  if (object.scene_) std::erase(object.scene_->roots_, &object);
}

}  // namespace platform
