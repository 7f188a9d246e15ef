#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component_allocator.hpp"
#include "platform/engine/object.hpp"

namespace platform {

class Behaviour;
class Engine;
class GameObject;
class Transform;

/// Which per-frame hooks a component type overrides; the engine only
/// schedules a component for the hooks it has.
enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookTriggers = 1u << 3,
};

/// One address per component type; a component remembers the one of the type it was made as,
/// so that lookups of a final type compare addresses instead of casting.
template <typename T>
inline constexpr char kComponentTypeKey = 0;

/// A piece of an object: everything attached to a GameObject derives from it.
/// Hooks are public so that the engine can tell which ones a type overrides.
class Component : public Object {
 public:
  ~Component() override;

  static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { ComponentAllocator::Free(memory, size); }

  /// The object this component is attached to.
  GameObject& gameObject() const { return *game_object_; }
  /// The transform of that object.
  Transform& transform() const;
  /// The engine that runs that object.
  Engine& engine() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  /// Another component of the same object, or nullptr.
  template <typename T>
  T* GetComponent() const;

  /// Called once, when the object is first active (fields set by a builder are in place).
  virtual void Awake() {}
  /// Called each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Called each time it stops being active and enabled.
  virtual void OnDisable() {}
  /// Called once when the component is destroyed (only if it was awoken).
  virtual void OnDestroy() {}

  /// Behaviours answer to `enabled`; plain components are always enabled.
  virtual bool enabledSelf() const { return true; }
  /// This component as a behaviour, or nullptr.
  virtual Behaviour* AsBehaviour() { return nullptr; }

  /// Registers an operation this component answers to by name (calls by name on
  /// objects, scheduled calls). A second registration of a name replaces the first.
  void RegisterOperation(std::string name, std::function<void()> operation);
  /// Calls the named operation if this component has it; returns whether it did.
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  /// The hooks this component's type overrides (see HookBits).
  std::uint32_t hooks() const { return hooks_; }
  /// The type key of the type this component was made as (kComponentTypeKey).
  const void* typeKey() const { return type_key_; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* game_object_ = nullptr;
  const void* type_key_ = nullptr;
  std::uint32_t hooks_ = 0;
  bool awoken_ = false;
  bool enable_notified_ = false;  // OnEnable was called and OnDisable not yet
  bool pending_activation_ = false;
  // Few components answer to names: the table is made on the first registration.
  std::unique_ptr<std::vector<std::pair<std::string, std::function<void()>>>> operations_;
};

/// The component as a T, or nullptr. A final T is told by the type key alone (no cast):
/// a component of a final type was made as exactly that type.
template <typename T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    return component->typeKey() == &kComponentTypeKey<T> ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace platform
