// The whole route Satu → Dua driven by hand, as a player at a desk would: across the tile
// change at x = 2000, confirming the next-tile prompt, to the arrival pay and back to the
// menu. Once with the keyboard alone, once with the mouse alone on the on-screen controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "controls_fixture.hpp"
#include "platform/engine/scene.hpp"

namespace {

using controls_testing::CentreOf;
using controls_testing::LaneError;
using controls_testing::PlayControls;
using controls_testing::WantedSteer;
using platform::PlayerPrefs;
using platform::Vec2;

// What the hands see of the drive each frame.
struct Pose {
  float speed;        // forward, m/s
  float wantedSteer;  // -1 .. 1, from the lane and the road ahead
};

// A person's hands on one kind of input: each call gives the SDL events of one frame.
class Hands {
 public:
  virtual ~Hands() = default;
  /// Gas and steering for the pose.
  virtual std::vector<SDL_Event> Drive(const Pose& pose) = 0;
  /// Lets go of everything and presses the shown panel's main button (named `button`).
  virtual std::vector<SDL_Event> Press(const char* button) = 0;
};

// Gas up to a cruising speed, steer with A and D held while the wheel is short of the turn
// wanted; Return for the panels.
class KeyboardHands : public Hands {
 public:
  static constexpr float kCruise = 16.0f;  // m/s

  std::vector<SDL_Event> Drive(const Pose& pose) override {
    std::vector<SDL_Event> events;
    Hold(confirm_, SDLK_UNKNOWN, events);
    Hold(gas_, pose.speed < kCruise ? SDLK_w : SDLK_UNKNOWN, events);
    const float short_of = pose.wantedSteer - game::Setir::GetInput();
    Hold(steering_, short_of > 0.03f ? SDLK_d : short_of < -0.03f ? SDLK_a : SDLK_UNKNOWN, events);
    return events;
  }

  // One tap of Return per panel: down now, up in the next frame; then wait for the panel to go.
  std::vector<SDL_Event> Press(const char* button) override {
    std::vector<SDL_Event> events;
    Hold(gas_, SDLK_UNKNOWN, events);
    Hold(steering_, SDLK_UNKNOWN, events);
    Hold(confirm_, pressed_ == button ? SDLK_UNKNOWN : SDLK_RETURN, events);
    pressed_ = button;
    return events;
  }

 private:
  static void Hold(SDL_Keycode& held, SDL_Keycode want, std::vector<SDL_Event>& events) {
    if (want == held) return;
    if (held != SDLK_UNKNOWN) events.push_back(PlayControls::Key(held, false));
    if (want != SDLK_UNKNOWN) events.push_back(PlayControls::Key(want, true));
    held = want;
  }

  SDL_Keycode gas_ = SDLK_UNKNOWN, steering_ = SDLK_UNKNOWN, confirm_ = SDLK_UNKNOWN;
  std::string pressed_;
};

// One pointer: it holds the gas pedal on straights and lets go to turn the wheel in curves,
// with a short dab of gas whenever coasting has cost too much speed. The wheel is grabbed
// at its right edge, so turns of up to a quarter either way never cross its vertical line.
class MouseHands : public Hands {
 public:
  static constexpr float kCruise = 14.0f;     // gas on up to this speed, m/s
  static constexpr float kSlowest = 9.0f;     // below this the wheel is let go for gas, m/s
  static constexpr float kWheelTurn = 80.0f;  // the most the wheel is turned, degrees
  static constexpr float kGrip = 100.0f;      // how far from the wheel's centre it is held, pixels

  MouseHands(platform::Engine& engine, const game::Setir& wheel) : engine_(engine), wheel_(wheel) {}

  /// How often the pointer went to the gas pedal and to the wheel.
  int gasGrabs = 0, wheelGrabs = 0;

  std::vector<SDL_Event> Drive(const Pose& pose) override {
    const float turn = std::clamp(pose.wantedSteer * game::Setir::maxAngle, -kWheelTurn, kWheelTurn);
    ++held_frames_;
    switch (holding_) {
      case Holding::kNothing:
        if (pose.speed >= kSlowest && std::abs(turn) > 6.0f) return Grab(Holding::kWheel, WheelPoint(90.0f));
        if (pose.speed < kCruise) return Grab(Holding::kGas, CentreOf(engine_, "TombolGas"));
        return {};
      case Holding::kGas:
        if (held_frames_ > 20 && (pose.speed >= kCruise || (std::abs(turn) > 15.0f && pose.speed > kSlowest + 1.0f)))
          return LetGo();
        return {};
      case Holding::kWheel: {
        const bool settled = std::abs(turn) < 4.0f && std::abs(game::Setir::wheelAngle) < 4.0f;
        if (held_frames_ > 60 && (pose.speed < kSlowest || settled)) return LetGo();
        // Turn the pointer round the wheel by what the wheel is short of the turn wanted.
        grip_ = std::clamp(grip_ + (turn - game::Setir::wheelAngle), 10.0f, 170.0f);
        at_ = WheelPoint(grip_);
        return {PlayControls::Mouse(SDL_MOUSEMOTION, at_)};
      }
      case Holding::kButton:
        return LetGo();
    }
    return {};
  }

  std::vector<SDL_Event> Press(const char* button) override {
    if (holding_ != Holding::kNothing) return LetGo();  // letting go of a held button clicks it
    if (clicked_ == button) return {};
    clicked_ = button;
    return Grab(Holding::kButton, CentreOf(engine_, button));
  }

 private:
  enum class Holding { kNothing, kGas, kWheel, kButton };

  // The window point at `degrees` clockwise from the wheel's top.
  Vec2 WheelPoint(float degrees) const {
    const float a = degrees * 3.14159265f / 180.0f;
    return wheel_.wheelCenter + Vec2(std::sin(a), std::cos(a)) * kGrip;
  }

  std::vector<SDL_Event> Grab(Holding what, Vec2 at) {
    holding_ = what;
    held_frames_ = 0;
    at_ = at;
    if (what == Holding::kWheel) grip_ = 90.0f;
    gasGrabs += what == Holding::kGas;
    wheelGrabs += what == Holding::kWheel;
    return {PlayControls::Mouse(SDL_MOUSEMOTION, at), PlayControls::Mouse(SDL_MOUSEBUTTONDOWN, at)};
  }

  std::vector<SDL_Event> LetGo() {
    holding_ = Holding::kNothing;
    held_frames_ = 0;
    return {PlayControls::Mouse(SDL_MOUSEBUTTONUP, at_)};
  }

  platform::Engine& engine_;
  const game::Setir& wheel_;
  Holding holding_ = Holding::kNothing;
  int held_frames_ = 0;
  Vec2 at_{0.0f};
  float grip_ = 90.0f;
  std::string clicked_;
};

// How the drive went.
struct DriveLog {
  int promptPresses = 0;         // presses while the next-tile prompt showed
  bool promptConfirmed = false;  // the prompt went away and tile 2 came in
  int finishPresses = 0;         // presses while the arrival panel showed
  bool arrived = false;
  bool menu = false;  // the run is back in "Menu"
  float topSpeed = 0.0f;
  float worstLaneError = 0.0f;
  float arrivalSeconds = 0.0f;
};

class RouteByHand : public PlayControls {
 protected:
  // A stuck drive fails here instead of hanging: six minutes of simulated driving.
  static constexpr int kFrameLimit = 6 * 60 * 60;

  void SetUp() override {
    PlayControls::SetUp();
    Route("Satu", 1, "Dua", 2);
    LoadWithMode("Setir");
  }

  bool MenuLoaded() const {
    const platform::Scene* scene = const_cast<platform::Engine&>(engine).scenes().GetSceneByName("Menu");
    return scene && scene->isLoaded();
  }

  static bool Shown(const platform::Ref<platform::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

  // Drives until the menu is back (or the time is up), turning the hands' pose into events.
  DriveLog DriveRoute(Hands& hands) {
    DriveLog log;
    bool prompt_was_shown = false;
    for (int frame = 0; frame < kFrameLimit && !log.menu; ++frame) {
      game::GameManager* manager = gm();
      std::vector<SDL_Event> events;
      if (manager && Shown(manager->PanelFinish)) {
        if (!log.arrived) log.arrivalSeconds = static_cast<float>(frame) * kFrame;
        log.arrived = true;
        events = hands.Press("TombolFinishNo");
      } else if (manager && Shown(manager->PanelLoadingMap)) {
        events = hands.Press("TombolNextMap");
      } else if (manager && !Shown(manager->CanvasLoading)) {
        const platform::Transform& body = manager->player->transform();
        events = hands.Drive({vehicle().forwardSpeed(), WantedSteer(body, 0.6f)});
        if (frame > 120 && !log.arrived) log.worstLaneError = std::max(log.worstLaneError, std::abs(LaneError(body)));
        log.topSpeed = std::max(log.topSpeed, vehicle().forwardSpeed());
      }
      const bool prompt_shown = manager && Shown(manager->PanelLoadingMap);
      const bool finish_shown = manager && Shown(manager->PanelFinish);
      Frame(events);
      // A press is counted in the frame its events went in while the panel showed.
      if (prompt_shown && Pressed(events)) ++log.promptPresses;
      if (finish_shown && Pressed(events)) ++log.finishPresses;
      prompt_was_shown = prompt_was_shown || prompt_shown;
      const bool prompt_gone = gm() && !Shown(gm()->PanelLoadingMap);
      if (prompt_was_shown && prompt_gone && TileLoaded("Terrain 2")) log.promptConfirmed = true;
      log.menu = MenuLoaded();
    }
    return log;
  }

 private:
  static bool Pressed(const std::vector<SDL_Event>& events) {
    return std::any_of(events.begin(), events.end(), [](const SDL_Event& e) {
      return e.type == SDL_MOUSEBUTTONDOWN || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN);
    });
  }
};

void ExpectAWholeDrive(const DriveLog& log, int balance_before, int balance_after) {
  EXPECT_EQ(log.promptPresses, 1) << "one press confirmed the next-tile prompt";
  EXPECT_TRUE(log.promptConfirmed) << "tile 2 came in";
  EXPECT_TRUE(log.arrived) << "it reached the arrival marker in time";
  EXPECT_EQ(log.finishPresses, 1) << "one press took the wage";
  EXPECT_EQ(balance_after - balance_before, 500) << "the wage of one city slot";
  EXPECT_TRUE(log.menu) << "back in the menu";
  // The lane is 4 m wide and the bus 2.5 m: within 0.75 m of its middle no wheel leaves it.
  EXPECT_LT(log.worstLaneError, 0.75f) << "within its lane all the way";
  std::printf("  top speed %.1f km/h, arrival after %.0f s, worst lane error %.2f m\n", log.topSpeed * 3.6f,
              log.arrivalSeconds, log.worstLaneError);
}

TEST_F(RouteByHand, KeyboardAloneFromSatuToDuaAndTheWage) {
  const int before = PlayerPrefs::GetInt("Currency");
  KeyboardHands hands;
  const DriveLog log = DriveRoute(hands);
  ExpectAWholeDrive(log, before, PlayerPrefs::GetInt("Currency"));
}

TEST_F(RouteByHand, MouseAloneFromSatuToDuaAndTheWage) {
  const int before = PlayerPrefs::GetInt("Currency");
  MouseHands hands(engine, wheel());
  const DriveLog log = DriveRoute(hands);
  ExpectAWholeDrive(log, before, PlayerPrefs::GetInt("Currency"));
  EXPECT_GT(hands.wheelGrabs, 0) << "it steered with the wheel";
  std::printf("  the pointer went to the gas %d times and to the wheel %d times\n", hands.gasGrabs, hands.wheelGrabs);
}

}  // namespace
