#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class GameObject;

enum class SceneState { Loading, Loaded, Unloading };

/// A loaded (or loading) scene: a name and its root objects in order.
class Scene {
 public:
  Scene(std::string name, std::uint32_t handle) : name_(std::move(name)), handle_(handle) {}

  const std::string& name() const { return name_; }
  /// A number unique to this load of the scene.
  std::uint32_t handle() const { return handle_; }
  SceneState state() const { return state_; }
  bool isLoaded() const { return state_ == SceneState::Loaded; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;

  std::string name_;
  std::uint32_t handle_;
  SceneState state_ = SceneState::Loading;
  std::vector<GameObject*> roots_;
};

}  // namespace platform
