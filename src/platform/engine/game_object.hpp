#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/transform.hpp"

namespace platform {

class Engine;
class Scene;

/// An object in a scene: a name, a tag, a layer, an active flag, a transform
/// and a list of components. Created and destroyed through the Engine.
class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0 to 31; other values are refused with a warning.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return active_self_; }
  /// Active, and every ancestor is active too.
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  /// Activates or deactivates the object; the hooks of its components and of
  /// its descendants follow at once.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  /// The scene this object belongs to.
  Scene* scene() const { return scene_; }

  /// Attaches a new component; on an active object its Awake and OnEnable run at once
  /// (or when the template or scene being built is complete).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), HooksOf<T>(), LifecycleOf<T>(), &kComponentTypeKey<T>);
    return raw;
  }

  /// The first component of type T (not yet destroyed), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t && !c->destroyed()) return t;
    }
    return nullptr;
  }

  /// Every component of type T (not yet destroyed), in attachment order.
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t && !c->destroyed()) found.push_back(t);
    }
    return found;
  }

  /// The first T on this object or a descendant, depth first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  /// The first T on this object or an ancestor, or nullptr.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  /// Calls the named operation on every component of this active object that
  /// answers to it; an unknown name is ignored.
  void SendMessage(std::string_view name);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneManager;

  void Attach(std::unique_ptr<Component> component, std::uint32_t hooks, std::uint8_t lifecycle, const void* typeKey);
  void ParentChanged();
  int RootIndex() const;
  void SetRootIndex(int index);
  void SetSceneRecursive(Scene* scene);

  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !active_in_hierarchy_) return;
    for (const auto& c : components_) {
      if (T* t = ComponentCast<T>(c.get()); t && !c->destroyed()) found.push_back(t);
    }
    for (const Transform* child : transform_.children()) child->gameObject().CollectInChildren(found, includeInactive);
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  Scene* scene_ = nullptr;
  std::size_t storage_index_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}

}  // namespace platform
