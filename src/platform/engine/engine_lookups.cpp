// Lookups of objects by name, path, tag and type.
#include "platform/engine/engine.hpp"

namespace platform {

namespace {

// Visits parents before children. The result false means stop the whole walk; a skipped object
// returns true so that its siblings are still visited, though its descendants are not.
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

// A plain name matches an object at any depth, the first in visiting order. With a slash, the
// first part must name an active root and the rest is looked up from its transform:
// 'UI/Panel/Title' splits into 'UI' and 'Panel/Title'.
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
      // An active root may still lead to an inactive object or to none; the search then goes on
      // with the next root of that name.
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
    // Never stops the walk, so the matches are collected in visiting order.
    return true;
  });
  return found;
}

}  // namespace platform
