#pragma once

// Named buttons and axes, and the tilt keys, read from assets/input/bindings.json:
//
//   { "axes": { "Horizontal": { "negative": ["left", "a"], "positive": ["right", "d"],
//                               "gamepadAxis": "leftx", "deadZone": 0.19,
//                               "sensitivity": 3, "gravity": 3 } },
//     "buttons": { "Submit": { "keys": ["return"], "gamepad": ["a"] } },
//     "tilt": { "left": ["left"], "right": ["right"], "gamepadAxis": "leftx", "deadZone": 0.15,
//               "rate": 2, "max": 1 },
//     "joystickButtons": { "joystick 1 button 10": ["rightstick", "back"] } }
//
// "joystickButtons" lists, for a joystick button name the game listens to ("joystick N button K",
// pressed by SDL's button K of pad N), game-controller buttons of any pad that press it as well.
//
// Key names are SDL's ("left", "space", "left ctrl", "f11"), case-insensitive; gamepad names are
// SDL's game controller names ("a", "start", "leftx", "righttrigger"). A pad button may be a chord,
// "leftshoulder+x": X pressed while the left bumper is held; while the bumper is held, X alone
// presses none of its other buttons.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct AxisBinding {
  std::vector<std::string> negative;
  std::vector<std::string> positive;
  std::string gamepadAxis;
  float deadZone = 0.19f;
  /// Units per second the key value moves toward a held key's direction.
  float sensitivity = 3.0f;
  /// Units per second it falls back to 0 with no key held.
  float gravity = 3.0f;
};

struct ButtonBinding {
  std::vector<std::string> keys;
  std::vector<std::string> gamepad;
};

struct TiltBinding {
  std::vector<std::string> left;
  std::vector<std::string> right;
  /// A pad stick that tilts the simulated device as far as it is pushed (empty: none).
  std::string gamepadAxis;
  /// The stick's travel that tilts nothing.
  float deadZone = 0.15f;
  /// g per second the simulated tilt moves while a key is held (and back without one).
  float rate = 2.0f;
  /// Largest simulated tilt in g.
  float max = 1.0f;
};

/// A joystick button name the game listens to: "joystick N button K" is SDL game-controller
/// button K of pad N (1-based), "joystick button K" that button of any pad (pad 0).
struct JoystickButton {
  int pad = 0;
  int button = 0;

  /// The name read, or nothing when it is not a joystick button name.
  static std::optional<JoystickButton> Parse(std::string_view name);
  /// SDL's name of the button ("a", "rightshoulder"); empty when SDL knows none.
  std::string ButtonName() const;
};

struct InputBindings {
  std::unordered_map<std::string, AxisBinding> axes;
  std::unordered_map<std::string, ButtonBinding> buttons;
  TiltBinding tilt;
  /// Joystick button names → game-controller buttons (SDL names, any pad) that press them as well.
  std::unordered_map<std::string, std::vector<std::string>> joystickButtons;

  /// The bindings the game ships with (the same as assets/input/bindings.json).
  static InputBindings Defaults();
  /// Parses bindings JSON; nullopt (with one log line naming `source`) when it is not valid.
  static std::optional<InputBindings> Parse(std::string_view json, std::string_view source);
  /// Reads a bindings file; a missing or broken file logs one line and gives the defaults.
  static InputBindings LoadFile(const std::string& path);
};

}  // namespace platform
