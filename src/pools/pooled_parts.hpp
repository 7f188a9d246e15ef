#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class GameObject;
}

namespace Orvik {

class IPooled;

/// What a pool remembers of one copy's own components, so that a hand-out and a take-back
/// cast only the components attached since the copy was made (a traffic car's follower
/// and driver). Answers as a fresh search of the object's components would.
class PooledParts {
 public:
  PooledParts() = default;
  /// Looks through the components `go` has now.
  explicit PooledParts(const platform::GameObject& go);

  /// The object's first IPooled component, or nullptr.
  IPooled* Pooled(const platform::GameObject& go) const;
  /// Destroys the object's components that are attached for one hand-out only.
  void DestroyDiscarded(platform::GameObject& go) const;

 private:
  /// Whether the object's first components are still exactly the ones seen at creation.
  bool Unchanged(const platform::GameObject& go) const;

  std::size_t known_ = 0;
  platform::ObjectId last_known_;
  platform::Ref<platform::Component> pooled_component_;
  IPooled* pooled_ = nullptr;
  std::vector<platform::Ref<platform::Component>> discarded_;
};

}  // namespace Orvik
