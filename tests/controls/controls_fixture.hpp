#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/tiles/tile_road.hpp"

#include "controls/car_input.hpp"
#include "controls/desktop_driving.hpp"
#include "controls/setir.hpp"
#include "controls/transmisi.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace controls_testing {

using platform::GameObject;
using platform::PlayerPrefs;

/// The road of the tile that covers world x.
inline content::TileRoad RoadUnder(float x) {
  return content::TileRoad(std::clamp(static_cast<int>(std::ceil(x / 2000.0f)), 1, 8));
}

/// The middle of the keep-left lane (2 m left of the centre line going +x) at world x.
inline platform::Vec3 LaneMiddleAt(float x) {
  const content::TileRoad road = RoadUnder(x);
  const float local = x - road.startX();
  return road.CentreAt(local) + road.LeftAt(local) * (content::TileRoad::kLaneSpacing * 0.5f);
}

/// How far left of the vehicle, across the road, the middle of the keep-left lane lies, in metres.
inline float LaneError(const platform::Transform& body) {
  const platform::Vec3 p = body.position();
  return content::TileRoad::kLaneSpacing * 0.5f - RoadUnder(p.x).SignedOffset(p.x, p.z);
}

/// The steering (-1 left .. 1 right) a driver wants: toward the lane's middle 10 m ahead,
/// in proportion to the angle between the nose and that point; kept within ±`limit`.
inline float WantedSteer(const platform::Transform& body, float limit) {
  const platform::Vec3 p = body.position();
  const platform::Vec3 forward = platform::math::Rotate(body.rotation(), platform::Vec3(0.0f, 0.0f, 1.0f));
  const platform::Vec3 to = LaneMiddleAt(p.x + 10.0f) - p;
  // Positive when the point lies to the right of the nose (seen from above, y up).
  const float angle = std::atan2(forward.z * to.x - forward.x * to.z, forward.x * to.x + forward.z * to.z);
  return std::clamp(3.0f * angle, -limit, limit);
}

/// Window point (y up) of a control's centre.
inline platform::Vec2 CentreOf(platform::Engine& engine, const char* name) {
  platform::ui::UiScene::Layout(engine, platform::ui::Screen::Size());
  return engine.Find(name)->GetComponent<platform::ui::RectTransform>()->canvasCenter();
}

/// The real "Play" scene with one physics step per frame, a recording sound backend and the
/// process-wide input cleared, so each frame is one step of the input adapter.
class PlayControls : public drive_testing::DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    engine.time().fixedDeltaTime = kFrame;
    auto backend = std::make_unique<platform::NullAudioBackend>();
    sound_ = backend.get();
    platform::Audio::Use(std::move(backend));
    platform::Input::Current().Reset();
    game::Setir::wheelAngle = 0.0f;
  }
  void TearDown() override {
    platform::Input::Current().Reset();
    game::Setir::wheelAngle = 0.0f;
    platform::Audio::Use(std::make_unique<platform::NullAudioBackend>());
    DriveScene::TearDown();
  }

  /// Loads "Play" with the control mode stored under "Setir" ("" leaves the key out).
  void LoadWithMode(const std::string& mode) {
    if (!mode.empty()) PlayerPrefs::SetString("Setir", mode);
    LoadPlay();
  }

  /// One frame with the SDL events given, fed as the windowed loop feeds them.
  void Frame(const std::vector<SDL_Event>& events = {}) {
    testing_support::FeedWindowEvents(engine, kFrame, events);
    Step();
  }
  /// `count` frames without new events.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // The events a person makes; public so a test's driver helpers can make them too.
 public:
  static SDL_Event Key(SDL_Keycode key, bool down) { return testing_support::KeyEvent(key, down); }
  static SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    return testing_support::PadAxis(kPad, axis, value);
  }
  static SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    return testing_support::PadButton(kPad, button, down);
  }
  /// The mouse's left button or its motion at a window point given with y up (SDL counts y down).
  static SDL_Event Mouse(Uint32 type, platform::Vec2 point) {
    return testing_support::Mouse(type, static_cast<int>(point.x), static_cast<int>(720.0f - point.y));
  }
  /// The one gamepad the tests plug in.
  static constexpr SDL_JoystickID kPad = 41;

 protected:
  game::CarInput& car() const { return *gm()->player->GetComponent<game::CarInput>(); }
  platform::VehicleController& vehicle() const { return *gm()->player->GetComponent<platform::VehicleController>(); }
  game::Transmisi& gears() const { return *engine.FindObjectOfType<game::Transmisi>(); }
  game::Setir& wheel() const { return *engine.FindObjectOfType<game::Setir>(); }

  /// How many sounds of that clip played since the last ClearSounds().
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const platform::AudioRecord& r : sound_->records()) n += r.clip == clip;
    return n;
  }
  void ClearSounds() { sound_->ClearRecords(); }

 private:
  platform::NullAudioBackend* sound_ = nullptr;
};

}  // namespace controls_testing
