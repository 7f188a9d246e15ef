#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"

namespace game {

/// The order in which a sheet's frames are shown.
enum class TOrder { Order = 0, PingPong = 1, Random = 2 };

/// One animation of a strobe surface: a texture sheet of XTiles × YTiles frames, shown PlayCount
/// times over at FPS frames a second.
struct TAnimation {
  std::shared_ptr<platform::Texture> AnimTexture;
  TOrder FramesOrder = TOrder::Order;
  int PlayCount = 10;
  int XTiles = 1;
  int YTiles = 1;
  float FPS = 10.0f;
};

/// Plays the emission sheets of a strobe surface while enabled: the frames step through the
/// material's "_EmissionMapScaleOffset", the pass colour goes into "_EmissionColor", entry after
/// entry, wrapping to the first. The lamp works on its own copy of the renderer's material,
/// made once and put back on the renderer each time the strobe comes on again. Disabling it
/// stops the chain.
class StroboLamp : public platform::Behaviour {
 public:
  std::vector<TAnimation> Animations;
  TAnimation anim;
  int animID = -1;
  std::shared_ptr<platform::Material> mat;
  std::shared_ptr<platform::Texture> lastText;

  /// The emission colour of pass 0 … 5 (later passes keep the last).
  static platform::Color PassColor(int pass);

  /// Starts the chain from the first entry on the renderer's material (no entries: nothing).
  void AnimationsStart();
  /// Moves to the next entry and plays it; an entry that cannot play stops the chain.
  void AnimationsNext();
  /// Plays `anim` once through its passes, then moves on.
  platform::Routine AnimationPlay();

  /// Whether the chain runs now.
  bool isPlaying() const { return IsRunning(chain_); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<platform::Material> source_;
  platform::RoutineHandle chain_;
  std::mt19937 random_{20240611u};
};

}  // namespace game
