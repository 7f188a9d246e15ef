#include "ambient/flag_animated_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/texture.hpp"

namespace game {

void FlagAnimatedMesh::Awake() {
  random_.Seed(seed);
  transformCache = &transform();
  RegisterOperation("Play", [this] { Play(); });
  if (meshContainerFBX && meshContainerFBX != meshCached) FillCacheArray();
  startDelay = random_.Range(randomStartDelay.x, randomStartDelay.y);
  SetEnabled(false);
  if (meshCacheCount <= 0) {
    platform::Log::Warning("FlagAnimatedMesh on {} has no frame meshes; it is left still", gameObject().name());
    return;
  }
  updateSeed += 0.0005f;
  if (playOnAwake) Invoke("Play", updateInterval + updateSeed);
  if (updateInterval <= updateSeed) updateSeed = 0.0f;
  if (!rendererComponent) rendererComponent = GetComponent<platform::MeshRenderer>();
}

void FlagAnimatedMesh::GetRequiredComponents() {
  if (!rendererComponent) rendererComponent = GetComponent<platform::MeshRenderer>();
  if (!meshFilter) meshFilter = GetComponent<platform::MeshRenderer>();
}

void FlagAnimatedMesh::FillCacheArray() {
  GetRequiredComponents();
  meshCache.clear();
  meshCacheCount = 0;
  meshCached = meshContainerFBX;
  if (!meshContainerFBX) return;
  for (platform::Transform* child : meshContainerFBX->transform().children()) {
    const auto* holder = child->gameObject().GetComponent<platform::MeshRenderer>();
    if (holder && holder->mesh()) meshCache.push_back(holder->mesh());
  }
  meshCacheCount = static_cast<int>(meshCache.size());
  if (meshCacheCount == 0) return;
  currentFrame = random_.Range(0.0f, static_cast<float>(meshCacheCount));
  ShowFrame(static_cast<int>(currentFrame));
}

void FlagAnimatedMesh::CheckIfMeshHasChanged() {
  if (meshContainerFBX != meshCached) FillCacheArray();
}

void FlagAnimatedMesh::Play() {
  CancelInvoke();
  if (meshCacheCount <= 0) return;
  currentFrame = randomStartFrame ? random_.Range(0.0f, static_cast<float>(meshCacheCount)) : 0.0f;
  ShowFrame(static_cast<int>(currentFrame));
  SetEnabled(true);
  RandomizePlaySpeed();
  RandomRotate();
}

void FlagAnimatedMesh::RandomizePlaySpeed() {
  currentSpeed = playSpeedRandom > 0.0f ? random_.Range(playSpeed - playSpeedRandom, playSpeed + playSpeedRandom) : playSpeed;
  // A spread wider than the speed itself would run the flag backwards past its first frame.
  currentSpeed = std::max(0.0f, currentSpeed);
}

void FlagAnimatedMesh::RandomRotate() {
  platform::Vec3 euler = platform::math::EulerAngles(transform().localRotation());
  if (randomRotateX) euler.x = static_cast<float>(random_.Range(0, 360));
  if (randomRotateY) euler.y = static_cast<float>(random_.Range(0, 360));
  if (randomRotateZ) euler.z = static_cast<float>(random_.Range(0, 360));
  if (randomRotateX || randomRotateY || randomRotateZ) transform().SetLocalRotation(platform::math::Euler(euler));
}

void FlagAnimatedMesh::Update() {
  delta = engine().time().deltaTime;
  startDelayCounter += delta;
  if (startDelayCounter > startDelay) {
    if (rendererComponent) rendererComponent->SetEnabled(true);
    Animate();
  }
  if (!enabled() && rendererComponent) rendererComponent->SetEnabled(false);
}

void FlagAnimatedMesh::Animate() {
  if (meshCacheCount <= 0 || !SeenByACamera()) return;
  const bool looped = pingPong ? PingPongFrame() : NextFrame();
  if (looped) RandomizePropertiesAfterLoop();
  ShowFrame(static_cast<int>(currentFrame));
}

bool FlagAnimatedMesh::NextFrame() {
  const float count = static_cast<float>(meshCacheCount);
  float position = currentFrame + currentSpeed * delta;
  bool ended = false;
  if (position >= count) {
    // Round again by what was left over, however far past the end one frame went.
    position = std::fmod(position, count);
    ended = true;
  }
  currentFrame = position;
  if (ended && !loop) SetEnabled(false);
  return ended;
}

bool FlagAnimatedMesh::PingPongFrame() {
  const float count = static_cast<float>(meshCacheCount);
  float position = currentFrame + (pingPongToggle ? currentSpeed * delta : -currentSpeed * delta);
  bool ended = false;
  if (position <= 0.0f) {
    position = 0.0f;
    pingPongToggle = true;
    ended = true;
  } else if (position >= count) {
    position = count - 1.0f;
    pingPongToggle = false;
    ended = true;
  }
  currentFrame = position;
  return ended;
}

void FlagAnimatedMesh::RandomizePropertiesAfterLoop() {
  if (randomSpeedLoop) RandomizePlaySpeed();
  if (randomRotateLoop) RandomRotate();
}

void FlagAnimatedMesh::ShowFrame(int frame) {
  if (meshCache.empty()) return;
  GetRequiredComponents();
  const int index = std::clamp(frame, 0, static_cast<int>(meshCache.size()) - 1);
  if (meshFilter) meshFilter->SetMesh(meshCache[static_cast<std::size_t>(index)]);
}

bool FlagAnimatedMesh::SeenByACamera() const {
  const platform::MeshRenderer* renderer = rendererComponent.get();
  if (!renderer) return false;
  const platform::Bounds box = renderer->bounds();
  for (platform::Camera* camera : platform::RenderWorld::Of(engine()).cameras.items()) {
    if (!camera->isActiveAndEnabled()) continue;
    const platform::Frustum frustum(camera->projectionMatrix() * camera->worldToCameraMatrix());
    if (frustum.Intersects(box)) return true;
  }
  return false;
}

void RandomImage::Awake() {
  if (sprites.empty()) {
    platform::Log::Warning("RandomImage on {} has no pictures; it shows its own", gameObject().name());
    return;
  }
  platform::Random random(seed);
  shown = random.Range(0, static_cast<int>(sprites.size()));
  if (auto* renderer = GetComponent<platform::MeshRenderer>(); renderer && renderer->sharedMaterial()) {
    renderer->material()->SetMainTexture(sprites[static_cast<std::size_t>(shown)]);
  }
}

void FindTag::Awake() {
  objectTag.clear();
  for (platform::GameObject* object : engine().FindGameObjectsWithTag("People")) objectTag.push_back(object);
}

}  // namespace game
