/*
 * Keeps idle copies of a template and hands them out again instead of making new ones. Spawn takes
 * the last idle copy, making one through RegisterTemplate if none is left, and Recycle puts a copy
 * back. mCount covers idle and handed-out copies alike and is held against MaxItems.
 * PooledObjects, the idle marks and parts_ describe the same copies, so they have to be updated
 * together.
 */
#include "pools/recycle_bin.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "pools/i_pooled.hpp"
#include "pools/recycler_manager.hpp"

namespace Orvik {

void RecycleBin::InitPool(RecyclerManager& owner, std::size_t poolIndex) {
  // Set before the early return, because RegisterTemplate needs the engine even in a pool without
  // pre-allocation.
  engine_ = &owner.engine();
  if (PreAllocateCount <= 0) return;
  // The routine finds the pool again by its index at every step, so it has to be this pool's.
  if (poolIndex >= owner.Pools.size() || &owner.Pools[poolIndex] != this) {
    platform::Log::Error("[RecyclerManager] Pool '{}' is not pool {} of the registry; it is not pre-allocated", label,
                         poolIndex);
    return;
  }
  owner.StartRoutine(initPool(&owner, poolIndex));
}

platform::Routine RecycleBin::initPool(platform::Ref<RecyclerManager> owner, std::size_t poolIndex) {
  // The pool is looked up again at every step: the routine must not hold on to it.
  for (int k = 0;; ++k) {
    RecyclerManager* registry = owner.get();
    if (!registry || poolIndex >= registry->Pools.size()) co_return;
    RecycleBin& pool = registry->Pools[poolIndex];
    if (k >= pool.PreAllocateCount) co_return;
    pool.RegisterTemplate();
    // Spreads the work out: one attempt to make a copy per frame. The pool reference above is not
    // used after this wait.
    co_await platform::EndOfFrame{};
  }
}

platform::GameObject* RecycleBin::Spawn(const platform::Vec3& position, const platform::Quat& rotation) {
  if (MaxItems <= 0) return nullptr;
  // Dropping dead copies first lowers mCount, which may leave room for a replacement.
  DropDestroyedIdle();
  if (PooledObjects.empty()) RegisterTemplate();
  return GetFromPool(position, rotation);
}

// Looks only at the end of the list, where copies are taken from; dead entries further down wait
// until they surface.
void RecycleBin::DropDestroyedIdle() {
  // A copy destroyed while idle (with its scene, not by this pool) no longer counts.
  while (!PooledObjects.empty() && !PooledObjects.back()) {
    const platform::ObjectId id = PooledObjects.back().id();
    // The object is gone, so its instanceId() key is rebuilt from the id: generation 2 and index 5
    // give 2 * 2^32 + 5 = 8589934597.
    parts_.erase((std::uint64_t{id.generation} << 32) | id.index);
    MarkIdle(id, false);
    PooledObjects.pop_back();
    --mCount;
  }
}

platform::GameObject* RecycleBin::GetFromPool(const platform::Vec3& pos, const platform::Quat& rot) {
  DropDestroyedIdle();
  if (PooledObjects.empty()) return nullptr;
  platform::GameObject* go = PooledObjects.back().get();
  PooledObjects.pop_back();
  // Cleared before activation and OnSpawn, so that a copy recycled from within either is not
  // refused as already idle.
  MarkIdle(go->id(), false);
  go->transform().SetPositionAndRotation(pos, rot);
  go->SetActive(true);
  const PooledParts* known = KnownParts(*go);
  if (IPooled* pooled = known ? known->Pooled(*go) : PooledParts(*go).Pooled(*go)) pooled->OnSpawn();
  return go;
}

platform::GameObject* RecycleBin::RegisterTemplate() {
  if (mCount >= MaxItems || !Template || !engine_) return nullptr;
  platform::GameObject* copy = engine_->Instantiate(Template, platform::Vec3(0.0f), platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!copy) {
    platform::Log::Warning("Pool '{}': template '{}' made no object", label, Template.name);
    return nullptr;
  }
  if (platform::Transform* parent = PoolParent.get(); parent && parent->gameObject().scene() &&
                                                     parent->gameObject().scene()->isLoaded()) {
    copy->transform().SetParent(parent);
  }
  // Stored before Recycle, which looks the parts up. A new copy enters the bin by the same path as
  // a returned one, so its OnRecycle runs before its first OnSpawn.
  parts_.insert_or_assign(copy->instanceId(), PooledParts(*copy));
  Recycle(copy);
  ++mCount;
  return copy;
}

void RecycleBin::Recycle(platform::GameObject* go) {
  if (!go || go->destroyed()) return;
  // A second return of the same copy is ignored, as is one that would take the bin beyond
  // MaxItems; the object is then left as it is.
  if (IsIdle(*go) || PooledObjects.size() >= static_cast<std::size_t>(std::max(MaxItems, 0))) return;
  const PooledParts* known = KnownParts(*go);
  // An object without an entry in parts_ is searched on the spot.
  const PooledParts found = known ? PooledParts() : PooledParts(*go);
  const PooledParts& parts = known ? *known : found;
  if (IPooled* pooled = parts.Pooled(*go)) pooled->OnRecycle();
  go->SetActive(false);
  parts.DestroyDiscarded(*go);
  go->transform().SetPosition(platform::Vec3(0.0f));
  PooledObjects.emplace_back(go);
  MarkIdle(go->id(), true);
}

std::size_t RecycleBin::LiveIdleCount() const {
  std::size_t live = 0;
  for (const auto& ref : PooledObjects) live += ref ? 1 : 0;
  return live;
}

void RecycleBin::ClearRecycleBin(bool destroyObjects) {
  while (!PooledObjects.empty()) {
    platform::GameObject* go = PooledObjects.back().get();
    PooledObjects.pop_back();
    if (!go) {
      --mCount;  // destroyed while idle, with its scene: it no longer counts
      continue;
    }
    // When objects are kept, they leave the bin but still count in mCount and keep their parts_
    // entry.
    if (destroyObjects) {
      parts_.erase(go->instanceId());
      go->engine().Destroy(go);
      --mCount;
    }
  }
  idleGeneration_.clear();
}

const PooledParts* RecycleBin::KnownParts(const platform::GameObject& go) const {
  const auto it = parts_.find(go.instanceId());
  return it != parts_.end() ? &it->second : nullptr;
}

bool RecycleBin::IsIdle(const platform::GameObject& go) const {
  const platform::ObjectId id = go.id();
  // Comparing generations tells apart objects that reuse an index: a mark for index 7, generation
  // 3 does not match generation 4.
  return id.index < idleGeneration_.size() && idleGeneration_[id.index] == id.generation;
}

void RecycleBin::MarkIdle(platform::ObjectId id, bool idle) {
  if (id.index >= idleGeneration_.size()) {
    // Clearing a mark beyond the end needs no storage, since a missing slot already reads as not
    // idle.
    if (!idle) return;
    idleGeneration_.resize(id.index + 1, 0);
  }
  idleGeneration_[id.index] = idle ? id.generation : 0;
}

}  // namespace Orvik
