#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/template.hpp"
#include "platform/math/vector.hpp"
#include "pools/pooled_parts.hpp"

namespace Orvik {

class RecyclerManager;

/// One labelled pool: idle copies of a template, handed out and taken back,
/// never more than `MaxItems` of them created.
class RecycleBin {
 public:
  RecycleBin() = default;
  RecycleBin(std::string poolLabel, int maxItems, platform::Template source, int preAllocateCount = 0,
             platform::Transform* poolParent = nullptr)
      : label(std::move(poolLabel)),
        MaxItems(maxItems),
        Template(std::move(source)),
        PoolParent(poolParent),
        PreAllocateCount(preAllocateCount) {}

  /// Remembers the registry and starts pre-warming on it when copies are asked for ahead of demand;
  /// `poolIndex` is this pool's place in the registry's `Pools`.
  void InitPool(RecyclerManager& owner, std::size_t poolIndex);
  /// The pre-warming routine: one copy at once, then one at the end of each frame.
  platform::Routine initPool(platform::Ref<RecyclerManager> owner, std::size_t poolIndex);
  /// Hands out an idle copy at a pose, making one more first if none is idle; nullptr when exhausted.
  platform::GameObject* Spawn(const platform::Vec3& position, const platform::Quat& rotation);
  /// Hands out the most recently returned idle copy, or nullptr when none is idle.
  platform::GameObject* GetFromPool(const platform::Vec3& pos, const platform::Quat& rot);
  /// Creates one more idle copy (nullptr once `MaxItems` copies exist or without a template).
  platform::GameObject* RegisterTemplate();
  /// Takes an object back: deactivated, at the world origin, on the idle stack.
  void Recycle(platform::GameObject* go);
  /// Empties the idle stack, destroying the idle copies when asked.
  void ClearRecycleBin(bool destroyObjects);

  const std::string& Label() const { return label; }
  int ObjectCount() const { return mCount; }
  /// Idle copies on the stack.
  std::size_t IdleCount() const { return PooledObjects.size(); }
  /// Idle copies on the stack that still exist.
  std::size_t LiveIdleCount() const;

  std::string label;
  int MaxItems = 0;
  platform::Template Template;
  platform::Ref<platform::Transform> PoolParent;
  int PreAllocateCount = 0;

 private:
  void DropDestroyedIdle();
  bool IsIdle(const platform::GameObject& go) const;
  void MarkIdle(platform::ObjectId id, bool idle);
  /// What was remembered of a copy this pool made, or nullptr for another object.
  const PooledParts* KnownParts(const platform::GameObject& go) const;

  std::vector<platform::Ref<platform::GameObject>> PooledObjects;
  std::vector<std::uint32_t> idleGeneration_;  // by object slot: the generation on the stack, 0 when not
  std::unordered_map<std::uint64_t, PooledParts> parts_;  // by instance id, for the copies made here
  int mCount = 0;
  platform::Engine* engine_ = nullptr;
};

}  // namespace Orvik
