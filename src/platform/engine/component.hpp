#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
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

/// Facts about a component's type that the engine reads while objects are switched on and off,
/// so that it makes no virtual call it does not need.
enum LifecycleBits : std::uint8_t {
  kIsBehaviour = 1u << 0,
  kOverridesOnEnable = 1u << 1,
  kOverridesOnDisable = 1u << 2,
};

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
  std::uint8_t lifecycle_ = kOverridesOnEnable | kOverridesOnDisable;  // LifecycleBits, set on attaching
  bool awoken_ = false;
  bool enable_notified_ = false;  // OnEnable was called and OnDisable not yet
  bool pending_activation_ = false;
  // Few components answer to names: the table is made on the first registration.
  std::unique_ptr<std::vector<std::pair<std::string, std::function<void()>>>> operations_;
};

namespace detail {

// How components of each type convert to one target type: the pointer offset, or kNoCast.
// A cache of facts about types, the same for every engine, one per thread: a few recent
// answers in a small table, every answer in a map behind it.
inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
struct CastCache {
  struct Slot {
    const void* key = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::array<Slot, 256> recent{};  // indexed by the top 8 bits of a mixed key
  std::unordered_map<const void*, std::ptrdiff_t> all;
};
template <typename T>
CastCache& CastCacheOf() {
  static thread_local CastCache cache;
  return cache;
}

}  // namespace detail

/// The component as a T, or nullptr. A final T is told by the type key alone: a component
/// of a final type was made as exactly that type. Other types are cast once per component
/// type; the offset found is kept.
template <typename T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    return component->typeKey() == &kComponentTypeKey<T> ? static_cast<T*>(component) : nullptr;
  } else {
    const void* key = component->typeKey();
    if (!key) return dynamic_cast<T*>(component);
    detail::CastCache& cache = detail::CastCacheOf<T>();
    // Type keys are single bytes that may sit side by side: mix the address for the slot.
    const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    detail::CastCache::Slot& slot = cache.recent[mixed >> 56];
    if (slot.key != key) {
      auto it = cache.all.find(key);
      if (it == cache.all.end()) {
        T* cast = dynamic_cast<T*>(component);
        const std::ptrdiff_t offset =
            cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : detail::kNoCast;
        it = cache.all.emplace(key, offset).first;
      }
      slot = {key, it->second};
    }
    if (slot.offset == detail::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
  }
}

}  // namespace platform
