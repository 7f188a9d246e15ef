/*
 * Caches which components of a pooled copy matter at hand-out and take-back, and checks on each
 * use that the cache still fits. The constructor takes the snapshot; Pooled and DestroyDiscarded
 * ask Unchanged, then scan only components added later, or all of them if the snapshot no longer
 * holds.
 */
#include "pools/pooled_parts.hpp"

#include "platform/engine/engine.hpp"
#include "pools/i_pooled.hpp"

namespace Orvik {

PooledParts::PooledParts(const platform::GameObject& go) {
  const auto& components = go.components();
  known_ = components.size();
  if (known_ > 0) last_known_ = components.back()->id();
  for (const auto& component : components) {
    if (component->destroyed()) continue;
    if (!pooled_) {
      if (auto* pooled = platform::ComponentCast<IPooled>(component.get())) {
        pooled_ = pooled;
        pooled_component_ = component.get();
      }
    }
    if (platform::ComponentCast<IDiscardOnRecycle>(component.get())) discarded_.emplace_back(component.get());
  }
}

bool PooledParts::Unchanged(const platform::GameObject& go) const {
  const auto& components = go.components();
  if (components.size() < known_) return false;
  // Later components are appended, so removing an early one shifts the rest down: with three
  // known, slot 2 would then hold another id.
  return known_ == 0 || components[known_ - 1]->id() == last_known_;
}

IPooled* PooledParts::Pooled(const platform::GameObject& go) const {
  const bool unchanged = Unchanged(go);
  // The reference is tested because the raw pooled_ pointer cannot tell that its component is
  // gone.
  if (unchanged && pooled_component_) return pooled_;
  // None among the first components (or the first one went): search the rest.
  const auto& components = go.components();
  // If the remembered component has gone, the search restarts at 0.
  const std::size_t from = unchanged && !pooled_ ? known_ : 0;
  for (std::size_t i = from; i < components.size(); ++i) {
    if (components[i]->destroyed()) continue;
    if (auto* pooled = platform::ComponentCast<IPooled>(components[i].get())) return pooled;
  }
  return nullptr;
}

void PooledParts::DestroyDiscarded(platform::GameObject& go) const {
  const auto& components = go.components();
  const bool unchanged = Unchanged(go);
  if (unchanged) {
    for (const auto& component : discarded_) {
      if (platform::Component* c = component.get()) go.engine().Destroy(c);
    }
  }
  // Destroying only marks: the list stays as it is while this runs.
  for (std::size_t i = unchanged ? known_ : 0; i < components.size(); ++i) {
    platform::Component* c = components[i].get();
    if (!c->destroyed() && platform::ComponentCast<IDiscardOnRecycle>(c)) go.engine().Destroy(c);
  }
}

}  // namespace Orvik
