#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/random.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Mesh;
class MeshRenderer;
class Texture;
class Transform;
}  // namespace platform

namespace game {

/// A flag that waves by showing one prepared mesh after another (the children of
/// `meshContainerFBX`, in order) at `playSpeed` frames a second, looping or ping-ponging, with
/// random starts, speeds and turns from its own `seed`. It does no work while no camera sees it.
class FlagAnimatedMesh : public platform::Behaviour {
 public:
  std::vector<std::shared_ptr<platform::Mesh>> meshCache;
  platform::Ref<platform::GameObject> meshCached;
  platform::Ref<platform::GameObject> meshContainerFBX;
  float playSpeed = 1.0f;
  float playSpeedRandom = 0.0f;
  bool randomSpeedLoop = false;
  float currentSpeed = 0.0f;
  float currentFrame = 0.0f;
  int meshCacheCount = 0;
  platform::Ref<platform::MeshRenderer> meshFilter;
  platform::Ref<platform::MeshRenderer> rendererComponent;
  float updateInterval = 0.05f;
  bool randomRotateX = false;
  bool randomRotateY = false;
  bool randomRotateZ = false;
  bool randomStartFrame = true;
  bool randomRotateLoop = false;
  bool loop = true;
  bool pingPong = false;
  bool playOnAwake = true;
  platform::Vec2 randomStartDelay{0.0f, 0.0f};
  float startDelay = 0.0f;
  float startDelayCounter = 0.0f;
  /// Stagger added to each new flag's first start (class-wide).
  static inline float updateSeed = 0.0f;
  bool pingPongToggle = false;
  platform::Transform* transformCache = nullptr;
  float delta = 0.0f;
  std::uint64_t seed = 1;

  void Play();
  void RandomizePlaySpeed();
  void RandomRotate();
  void FillCacheArray();
  void CheckIfMeshHasChanged();
  void GetRequiredComponents();
  void Animate();
  /// Advances forwards; true at a loop end.
  bool NextFrame();
  /// Advances forwards or backwards, turning at either end; true at a turn.
  bool PingPongFrame();
  void RandomizePropertiesAfterLoop();

  void Awake() override;
  void Update() override;

 private:
  void ShowFrame(int frame);
  bool SeenByACamera() const;
  platform::Random random_{1};
};

/// A roadside picture: shows one of `sprites`, picked at random from `seed`, on its renderer.
class RandomImage : public platform::Behaviour {
 public:
  std::vector<std::shared_ptr<platform::Texture>> sprites;
  std::uint64_t seed = 1;
  /// The picture shown (-1 while none).
  int shown = -1;

  void Awake() override;
};

/// Collects every object tagged "People" at creation (nothing reads the list).
class FindTag : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> objectTag;
  void Awake() override;
};

}  // namespace game
