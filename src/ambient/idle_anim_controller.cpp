#include "ambient/idle_anim_controller.hpp"

#include <cmath>

#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"

namespace game {

void IdleAnimController::Awake() {
  random_.Seed(seed);
  if (animNames.empty()) {
    platform::Log::Warning("{} on {} has no animation names; it stands still", kind(), gameObject().name());
    skipped_ = true;
    SetEnabled(false);
    return;
  }
  PickNext();
}

void IdleAnimController::Update() {
  if (skipped_) return;
  if (timer < 0.0f) {
    PickNext();
    return;
  }
  timer -= engine().time().deltaTime;
}

void IdleAnimController::PickNext() {
  timer = 0.0f;
  SetAnimClip(animNames[static_cast<std::size_t>(random_.Range(0, static_cast<int>(animNames.size())))]);
  timer = random_.Range(3.0f, 5.0f);
}

void IdleAnimController::SetAnimClip(const std::string& animName) {
  auto* animator = GetComponent<platform::Animator>();
  const float offset = random_.Value();
  if (!animator || !animator->HasState(animName)) return;
  const float length = animator->controller() && animator->controller()->layers.size() > 0 && animator->controller()->layers[0].Find(animName)
                           ? animator->controller()->layers[0].Find(animName)->Length()
                           : 1.0f;
  animator->CrossFade(animName, 0.1f * length, 0, offset);
}

void IdleAnimController::SetTarget(const platform::Vec3& target) {
  const platform::Vec3 here = transform().position();
  const platform::Vec3 flat(target.x - here.x, 0.0f, target.z - here.z);
  if (flat.x * flat.x + flat.z * flat.z < 1e-8f) return;
  transform().SetRotation(platform::math::LookRotation(flat));
}

}  // namespace game
