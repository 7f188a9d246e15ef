#include "controls/strobo_lamp.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {

platform::Color StroboLamp::PassColor(int pass) {
  switch (pass) {
    case 0: return {0.0f, 1.0f, 0.0f, 1.0f};
    case 1: return {1.0f, 0.0f, 0.0f, 1.0f};
    case 2: return {0.0f, 0.0f, 1.0f, 1.0f};
    case 3: return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    case 4: return {0.0f, 1.0f, 1.0f, 1.0f};
    default: return {1.0f, 0.0f, 1.0f, 1.0f};
  }
}

void StroboLamp::OnEnable() { AnimationsStart(); }

void StroboLamp::OnDisable() {
  // The strobe-off material is on the renderer now: the chain would only animate a hidden copy.
  StopRoutine(chain_);
  chain_ = {};
}

void StroboLamp::AnimationsStart() {
  if (Animations.empty()) return;
  auto* renderer = GetComponent<platform::MeshRenderer>();
  if (!renderer) return;
  // One copy per strobe-on material: switching the strobe off and on again puts the same copy
  // back rather than making a new one every time.
  const std::shared_ptr<platform::Material>& shared = renderer->sharedMaterial();
  if (mat && (shared == mat || shared == source_)) {
    if (shared != mat) renderer->SetSharedMaterial(mat);
  } else {
    source_ = shared;
    mat = renderer->material();
  }
  if (!mat) return;
  lastText = mat->GetTexture("_EmissionMap");
  animID = -1;
  AnimationsNext();
}

void StroboLamp::AnimationsNext() {
  if (Animations.empty()) return;
  animID = animID + 1 >= static_cast<int>(Animations.size()) ? 0 : animID + 1;
  anim = Animations[static_cast<std::size_t>(animID)];
  if (!anim.AnimTexture || !(anim.FPS > 0.0f)) return;
  // Each pass waits at least one frame per tile; an entry without passes or tiles would run the
  // chain round within one frame, so it ends the chain instead.
  if (anim.PlayCount <= 0 || anim.XTiles <= 0 || anim.YTiles <= 0) {
    platform::Log::Warning("Strobe animation {} of '{}' needs a play count and tiles of 1 or more; the strobe stops there",
                           animID, gameObject().name());
    return;
  }
  chain_ = StartRoutine(AnimationPlay());
}

platform::Routine StroboLamp::AnimationPlay() {
  const TAnimation entry = anim;
  const float stepx = 1.0f / static_cast<float>(entry.XTiles);
  const float stepy = 1.0f / static_cast<float>(entry.YTiles);
  bool pingPong = false;
  platform::Vec4 so(stepx, stepy, 0.0f, 1.0f - 1.0f / static_cast<float>(entry.YTiles));
  const std::shared_ptr<platform::Material> material = mat;
  if (lastText != entry.AnimTexture) {
    material->SetTexture("_EmissionMap", entry.AnimTexture);
    lastText = entry.AnimTexture;
  }
  const double wait = 1.0 / static_cast<double>(entry.FPS);
  for (int pass = 0; pass < entry.PlayCount; ++pass) {
    material->SetColor("_EmissionColor", PassColor(pass));
    for (int y = 0; y < entry.YTiles; ++y) {
      for (int x = 0; x < entry.XTiles; ++x) {
        if (entry.FramesOrder == TOrder::Random) {
          const int r1 = entry.XTiles > 1 ? std::uniform_int_distribution<int>(0, entry.XTiles - 2)(random_) : 0;
          const int r2 = entry.YTiles > 1 ? std::uniform_int_distribution<int>(0, entry.YTiles - 2)(random_) : 0;
          so.z += stepx * static_cast<float>(r1);
          so.w += stepy * static_cast<float>(r2);
        } else if (entry.FramesOrder == TOrder::PingPong && pingPong) {
          so.z = 1.0f - stepx - stepx * static_cast<float>(x);
          so.w = stepy * static_cast<float>(y);
        } else {
          so.z = stepx * static_cast<float>(x);
          so.w = 1.0f - stepy - stepy * static_cast<float>(y);
        }
        material->SetVector("_EmissionMapScaleOffset", so);
        co_await platform::Seconds{wait};
      }
    }
    if (entry.FramesOrder == TOrder::PingPong) pingPong = !pingPong;
  }
  AnimationsNext();
}

}  // namespace game
