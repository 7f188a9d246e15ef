/*
 * Checks how raw SDL events become touches, keys, axes, tilt and wheel steps, and how bindings are
 * read from JSON. Tests feed hand-made events into an Input and read its state back. An event
 * shows in the state at once, while BeginFrame ends the one-frame edges and moves key-driven axes
 * and tilt on by the time it is given. The binding tests compare parsed, shipped and built-in
 * tables, and look for two driving controls on one input.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "support/sdl_events.hpp"

namespace {

using platform::Input;
using platform::TouchPhase;
using platform::Vec2;

using testing_support::Finger;
using testing_support::KeyEvent;
using testing_support::MouseButton;
using testing_support::MouseMotion;
using testing_support::PadAxis;
using testing_support::PadButton;

TEST(Input, MouseIsTouchZeroWithPhasesAndYUp) {
  Input input;
  input.SetWindowSize({1280, 720});
  input.BeginFrame();
  input.HandleSdlEvent(MouseButton(true, 100, 20));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kBegan);
  // SDL counts y down from the top and Input counts it up from the bottom: 720 - 20 = 700.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 700));
  EXPECT_TRUE(input.GetMouseButtonDown(0));

  input.BeginFrame(0.5f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kStationary);
  EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.5f);
  input.HandleSdlEvent(MouseMotion(110, 10));
  input.HandleSdlEvent(MouseMotion(130, 10));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kMoved);
  // Movement adds up over the frame: from (100, 700) through (110, 710) to (130, 710) is (30, 10),
  // not just the last hop of 20.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, 10));
  EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.5f) << "the time the step took";
  input.BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.25f) << "since the move";

  input.BeginFrame();
  input.HandleSdlEvent(MouseButton(false, 130, 10));
  // An ended touch stays readable for the rest of its frame and is gone after the next BeginFrame.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kEnded);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  // Hovering without a button is no touch but still a pointer move.
  input.HandleSdlEvent(MouseMotion(5, 5));
  EXPECT_EQ(input.touchCount(), 0);
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_EQ(input.pointerEvents()[0].kind, platform::PointerEvent::Kind::kMove);
}

TEST(Input, AClickRightAfterALiftInTheSameFrameIsANewTouch) {
  // Lifting off one control and pressing the next within one frame (a quick hand, a slow frame).
  Input input;
  input.SetWindowSize({1280, 720});
  input.BeginFrame();
  input.HandleSdlEvent(MouseButton(true, 1160, 585));
  input.BeginFrame();
  input.HandleSdlEvent(MouseButton(false, 1160, 585));
  input.HandleSdlEvent(MouseMotion(320, 530));
  input.HandleSdlEvent(MouseButton(true, 320, 530));
  // The new press takes the place of the ended touch, so the touch list alone no longer shows the
  // lift. The pointer events keep the whole sequence of up, move and down.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(320, 190));
  const auto& events = input.pointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, platform::PointerEvent::Kind::kUp);
  EXPECT_EQ(events[2].kind, platform::PointerEvent::Kind::kDown);
  EXPECT_EQ(events[2].position, Vec2(320, 190));
}

TEST(Input, RealTouchesTakeTheLowestFreeIdsAndSynthesisedMouseIsIgnored) {
  Input input;
  input.SetWindowSize({1000, 500});
  input.BeginFrame();
  input.HandleSdlEvent(MouseButton(true, 10, 10));           // mouse: touch 0
  // Finger positions are fractions of the window: 0.5 * 1000 = 500 across and 0.25 * 500 = 125
  // from the top, which is 375 from the bottom.
  input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));  // finger: touch 1
  SDL_Event fromTouch = MouseButton(true, 500, 125);
  // SDL can send a mouse copy of each finger event, marked with this id. Counting it would give
  // one finger two touches, so the count below stays at two.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  input.HandleSdlEvent(fromTouch);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, Vec2(500, 375));
  // NaN becomes 0, and 2.0 is clamped to 1, the bottom edge, which is y = 0 when counted upwards.
  input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 77, std::numeric_limits<float>::quiet_NaN(), 2.0f));
  EXPECT_EQ(input.GetTouch(1).position, Vec2(0, 0)) << "bad coordinates are clamped into the window";
  input.HandleSdlEvent(Finger(SDL_FINGERUP, 77, 0.0f, 1.0f));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::kEnded);
}

TEST(Input, KeysHaveDownHeldAndUpEdgesAndRepeatsAreIgnored) {
  Input input;
  input.BeginFrame();
  input.HandleSdlEvent(KeyEvent(SDLK_c, true));
  // A held key makes the system send further down events with repeat set. In the next frame such
  // an event must leave the key held without a second down edge.
  SDL_Event repeat = KeyEvent(SDLK_c, true);
  repeat.key.repeat = 1;
  EXPECT_TRUE(input.GetKeyDown("c"));
  EXPECT_TRUE(input.GetKeyDown("C"));
  input.BeginFrame();
  input.HandleSdlEvent(repeat);
  EXPECT_FALSE(input.GetKeyDown("c"));
  EXPECT_TRUE(input.GetKey("c"));
  input.HandleSdlEvent(KeyEvent(SDLK_c, false));
  EXPECT_TRUE(input.GetKeyUp("c"));
  EXPECT_FALSE(input.GetKey("c"));
  EXPECT_FALSE(input.GetKey("no such key"));
}

TEST(Input, GamepadAxisIsClampedDeadZonedAndForgottenWhenUnplugged) {
  Input input;
  input.BeginFrame();
  input.HandleSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 16384));
  // 16384 / 32767 is just over 0.5. The value passes through unscaled outside the dead zone,
  // unlike the tilt stick, which is stretched to start from zero at its edge.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-3f);
  EXPECT_NEAR(input.GetGamepadAxis(1, "leftx"), 0.5f, 1e-3f);
  // The negative end has one more step than the positive: -32768 / 32767 is slightly below -1, so
  // it needs the clamp.
  input.HandleSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f) << "the stick's far end is clamped to -1";
  input.HandleSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "inside the dead zone";
  // SDL reports a stick pushed up as negative, so the sign is turned for "Vertical".
  input.HandleSdlEvent(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32767));
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f) << "stick up reads positive";

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  input.HandleSdlEvent(removed);
  input.HandleSdlEvent(removed);  // twice: still nothing happens
  EXPECT_EQ(input.gamepadCount(), 0);
  // The stick was fully up when the pad went. Its last value must be dropped with it, or the axis
  // would stay at 1 with no event left to clear it.
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST(Input, GamepadButtonsByJoystickNameAndNamedButtons) {
  Input input;
  input.BeginFrame();
  // Pads are numbered from 1 in the order they are first heard from, whatever their SDL ids: 8
  // becomes pad 1 and 9 becomes pad 2.
  input.HandleSdlEvent(PadAxis(8, SDL_CONTROLLER_AXIS_LEFTX, 0));  // pad 1
  input.HandleSdlEvent(PadButton(9, 7, true));                     // pad 2
  EXPECT_TRUE(input.GetKeyDown("joystick 2 button 7"));
  // A name without a pad number matches the button on any pad.
  EXPECT_TRUE(input.GetKeyDown("joystick button 7"));
  EXPECT_FALSE(input.GetKeyDown("joystick 1 button 7"));
  // A button part that isn't a number matches nothing.
  EXPECT_FALSE(input.GetKeyDown("joystick 1 button x"));
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(input.GetButtonDown("Submit"));
  EXPECT_TRUE(input.GetGamepadButton(1, "a"));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown("joystick 2 button 7"));
  EXPECT_TRUE(input.GetKey("joystick 2 button 7"));
}

TEST(Input, KeyAxesRiseWithSensitivityAndFallWithGravity) {
  Input input;
  input.HandleSdlEvent(KeyEvent(SDLK_RIGHT, true));
  input.BeginFrame(0.1f);
  // The axis climbs 3 units a second, so 0.1 s gives 0.3. The raw reading skips the ramp and is 1
  // at once.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  // Eleven frames would reach 3.3, so the exact 1 below shows the cap.
  for (int i = 0; i < 10; ++i) input.BeginFrame(0.1f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
  input.HandleSdlEvent(KeyEvent(SDLK_RIGHT, false));
  input.HandleSdlEvent(KeyEvent(SDLK_a, true));
  input.BeginFrame(0.1f);
  // The axis stood at 1. It first jumps to 0 and then moves by 0.3; sliding back from 1 would have
  // left it at 0.7.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f) << "reversing starts from the middle";
}

TEST(Input, TiltKeysTiltADeviceWithoutAccelerometer) {
  Input input;
  input.BeginFrame();
  EXPECT_FALSE(input.hasAccelerometer());
  // A device lying flat: gravity of one g along negative z.
  EXPECT_EQ(input.acceleration(), platform::Vec3(0, 0, -1));
  input.HandleSdlEvent(KeyEvent(SDLK_RIGHT, true));
  input.BeginFrame(0.25f);
  // Tilt keys move at 2 units a second, so 0.25 s gives 0.5.
  EXPECT_FLOAT_EQ(input.acceleration().x, 0.5f);
  for (int i = 0; i < 10; ++i) input.BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(input.acceleration().x, 1.0f);
  input.HandleSdlEvent(KeyEvent(SDLK_RIGHT, false));
  input.HandleSdlEvent(KeyEvent(SDLK_LEFT, true));
  // 2.5 s at that rate covers 5 units, well past the 2 needed to swing from +1 to -1.
  for (int i = 0; i < 10; ++i) input.BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(input.acceleration().x, -1.0f);
}

TEST(Input, APadStickTiltsADeviceWithoutAccelerometerAsFarAsItIsPushed) {
  Input input;
  input.BeginFrame();
  constexpr float kDeadZone = 0.15f;  // the tilt stick's, as shipped
  struct Case {
    Sint16 stick;
    float tilt;
  };
  // Beyond the dead zone the rest of the travel is stretched over 0 to 1, so tilt doesn't jump at
  // its edge: half a push gives (0.5 - 0.15) / 0.85, about 0.41.
  for (const Case& c : {Case{-32768, -1.0f}, Case{32767, 1.0f}, Case{16384, (16384.0f / 32767.0f - kDeadZone) / (1.0f - kDeadZone)}}) {
    input.HandleSdlEvent(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, c.stick));
    // In 0.01 s the keys' rate would move the tilt by only 0.02, so reaching the full value here
    // shows that the stick sets it directly.
    input.BeginFrame(0.01f);
    EXPECT_NEAR(input.acceleration().x, c.tilt, 1e-4f) << c.stick;
    EXPECT_NEAR(glm::length(input.acceleration()), 1.0f, 1e-4f) << "a device tilted, still one g";
  }
  input.HandleSdlEvent(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 2000));  // back inside the dead zone
  for (int i = 0; i < 10; ++i) input.BeginFrame(0.25f);
  EXPECT_EQ(input.acceleration().x, 0.0f) << "levels out at the keys' rate";
}

TEST(Input, AccelerometerEventsAreInGAndUnclamped) {
  Input input;
  // 1.3 must come through uncut, as real shaking passes one g, while a NaN reading is taken as 0
  // so it can't spread into later sums.
  input.HandleSdlEvent(testing_support::Accelerometer(1.3f, std::numeric_limits<float>::quiet_NaN(), -1.0f));
  input.BeginFrame();
  EXPECT_TRUE(input.hasAccelerometer());
  EXPECT_FLOAT_EQ(input.acceleration().x, 1.3f);
  EXPECT_EQ(input.acceleration().y, 0.0f);
  EXPECT_FLOAT_EQ(input.acceleration().z, -1.0f);
}

TEST(InputBindings, FileNamesAxesAndButtonsAndBrokenFilesFallBack) {
  const auto parsed = platform::InputBindings::Parse(
      R"({"axes": {"Gas": {"positive": "up", "sensitivity": 1e9}}, "buttons": {"Klakson": {"keys": ["h"]}}})", "test");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->axes.at("Gas").positive, std::vector<std::string>{"up"});
  // The file asks for 1e9 and gets the upper bound of 1000.
  EXPECT_FLOAT_EQ(parsed->axes.at("Gas").sensitivity, 1000.0f);
  Input input;
  input.SetBindings(*parsed);
  input.HandleSdlEvent(KeyEvent(SDLK_h, true));
  EXPECT_TRUE(input.GetButton("Klakson"));
  EXPECT_FALSE(input.GetButton("Submit"));

  platform::LogCapture log;
  EXPECT_FALSE(platform::InputBindings::Parse(R"({"axes": {"Gas": {"positive": 5}}})", "test"));
  EXPECT_FALSE(platform::InputBindings::Parse("{", "test"));
  // Parse returns nothing on bad input, while LoadFile always has bindings to give here: a missing
  // file yields the built-in ones.
  const auto missing = platform::InputBindings::LoadFile("/no/such/bindings.json");
  EXPECT_TRUE(missing.axes.count("Horizontal"));
  // One warning each for the wrong type, the broken JSON and the missing file.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3u);
}

TEST(InputBindings, ShippedFileMatchesTheBuiltInBindings) {
  const char* assets = std::getenv("BUS_ASSETS");
  // Must stop the test, since building a std::string from a null pointer below is undefined.
  ASSERT_NE(assets, nullptr);
  platform::LogCapture log;
  const auto file = platform::InputBindings::LoadFile(std::string(assets) + "/input/bindings.json");
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
  const auto builtIn = platform::InputBindings::Defaults();
  for (const auto& [name, axis] : builtIn.axes) {
    ASSERT_TRUE(file.axes.count(name)) << name;
    EXPECT_EQ(file.axes.at(name).positive, axis.positive);
    EXPECT_EQ(file.axes.at(name).gamepadAxis, axis.gamepadAxis);
  }
  for (const auto& [name, button] : builtIn.buttons) {
    ASSERT_TRUE(file.buttons.count(name)) << name;
    EXPECT_EQ(file.buttons.at(name).keys, button.keys) << name;
    EXPECT_EQ(file.buttons.at(name).gamepad, button.gamepad) << name;
  }
  // The loop only finds built-in names missing from the file; equal counts also rule out extra
  // buttons in it.
  EXPECT_EQ(file.buttons.size(), builtIn.buttons.size());
  EXPECT_EQ(file.tilt.left, builtIn.tilt.left);
  EXPECT_EQ(file.tilt.gamepadAxis, builtIn.tilt.gamepadAxis);
}

// In a drive every key and pad button does one thing: two driving controls on one key would
// both fire (a horn that also winds the winch), and a bumper bound on its own would fire
// whenever it is held for one of its chords.
TEST(InputBindings, NoTwoDrivingControlsShareAKeyOrAPadButton) {
  const auto bindings = platform::InputBindings::Defaults();
  const std::vector<std::string> drive_buttons = {
      "Handbrake", "ParkingBrake", "SteerLeft", "SteerRight", "GearP", "GearR", "GearN", "GearD", "GearUp", "GearDown", "CabinLamps",
      "HighBeam", "IndicatorLeft", "IndicatorRight", "Hazard", "Strobe", "Wipers", "Horn", "SpecialHorn",
      "DoorLeft", "DoorRight", "EngineCover", "LuggageFlap", "Fire1", "Fire2", "Jump", "MusicPlay", "MusicPause",
      "MusicStop", "MusicNext", "MusicPrevious", "Confirm", "Cancel"};
  std::map<std::string, std::string> key_owner, pad_owner;
  // Records who uses an input and fails if another control already has it. A control may claim the
  // same input twice, which is why the names are compared when emplace inserts nothing.
  const auto claim = [](std::map<std::string, std::string>& owners, const std::string& input, const std::string& name) {
    const auto [at, fresh] = owners.emplace(input, name);
    EXPECT_TRUE(fresh || at->second == name) << input << " is bound to both " << at->second << " and " << name;
  };
  for (const char* axis : {"Steer", "Throttle", "Brake"}) {
    for (const std::string& key : bindings.axes.at(axis).negative) claim(key_owner, key, axis);
    for (const std::string& key : bindings.axes.at(axis).positive) claim(key_owner, key, axis);
  }
  std::set<std::string> modifiers;
  for (const std::string& name : drive_buttons) {
    ASSERT_TRUE(bindings.buttons.count(name)) << name;
    for (const std::string& key : bindings.buttons.at(name).keys) claim(key_owner, key, name);
    for (const std::string& pad : bindings.buttons.at(name).gamepad) {
      // The whole text is the key, so "leftshoulder+x" and "x" are separate claims and one button
      // may serve a control in each.
      claim(pad_owner, pad, name);
      if (const auto plus = pad.find('+'); plus != std::string::npos) modifiers.insert(pad.substr(0, plus));
    }
  }
  // Checked after all claims are in, because a plain binding of the modifier may be listed before
  // or after the chord that uses it.
  for (const std::string& modifier : modifiers) EXPECT_FALSE(pad_owner.count(modifier)) << modifier << " is a chord's modifier and a control of its own";
}

TEST(Input, TheMouseWheelCountsNotchesForOneFrame) {
  platform::Input input;
  input.BeginFrame();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  input.HandleSdlEvent(wheel);
  input.HandleSdlEvent(wheel);
  // A flipped wheel reports its steps with the opposite sign, so this 1 counts as -1 and the sum
  // is 2 + 2 - 1 = 3.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.y = 1;
  input.HandleSdlEvent(wheel);
  EXPECT_EQ(input.mouseScrollDelta(), platform::Vec2(0, 3));
  input.BeginFrame();
  EXPECT_EQ(input.mouseScrollDelta(), platform::Vec2(0, 0));
}

}  // namespace
