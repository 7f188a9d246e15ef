/*
 * Builds the tables that say which key, pad button and stick names drive each named axis, button
 * and the simulated tilt, from JSON or from a built-in set. LoadFile() checks the file's size,
 * reads it and hands the text to Parse(), which gives a whole set or nothing; on nothing,
 * LoadFile() turns to Defaults(). Names are stored as text and not checked against SDL here, so a
 * misspelt key still loads. JoystickButton stands apart from that path and turns "joystick N
 * button K" into numbers and a button number into SDL's name.
 */
#include "platform/input/input_bindings.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

// In bytes (1 MiB); LoadFile() compares it with the size on disk, before any of the file is read
// into memory.
constexpr std::uintmax_t kLargestBindingsFile = 1u << 20;

// Accepts a lone string as a list of one, so "keys": "h" and "keys": ["h"] mean the same. A
// missing key gives an empty list; an entry that is not a string throws, which Parse() catches.
std::vector<std::string> Names(const nlohmann::json& j, const char* key) {
  std::vector<std::string> names;
  if (!j.contains(key)) return names;
  const auto& list = j.at(key);
  if (list.is_string()) {
    names.push_back(list.get<std::string>());
  } else {
    for (const auto& n : list) names.push_back(n.get<std::string>());
  }
  return names;
}

// Out-of-range values are pulled to the nearer bound, so a deadZone of 1.5 becomes 0.99, but a
// non-finite one gives the fallback. A value that is not a number throws to Parse().
float Number(const nlohmann::json& j, const char* key, float fallback, float lo, float hi) {
  if (!j.contains(key)) return fallback;
  const float v = j.at(key).get<float>();
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

// Consumes the name from the front: "joystick 2 button 7" loses its prefix, gives pad 2, loses the
// space and "button ", and gives button 7. Any mismatch on the way returns nullopt, so ordinary
// key names such as "space" drop out at the first test.
std::optional<JoystickButton> JoystickButton::Parse(std::string_view name) {
  constexpr std::string_view prefix = "joystick ";
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  name.remove_prefix(prefix.size());
  JoystickButton parsed;
  // Without a digit here the pad keeps its default and "button " must follow at once, as in
  // "joystick button 7".
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed.pad);
    if (ec != std::errc{}) return std::nullopt;
    name.remove_prefix(static_cast<std::size_t>(p - name.data()));
    if (name.empty() || name[0] != ' ') return std::nullopt;
    name.remove_prefix(1);
  }
  constexpr std::string_view word = "button ";
  if (name.substr(0, word.size()) != word) return std::nullopt;
  name.remove_prefix(word.size());
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed.button);
  // The end check rejects trailing text such as "button 7x"; the sign check is needed because
  // from_chars accepts "-1".
  if (ec != std::errc{} || p != name.data() + name.size() || parsed.button < 0 || parsed.pad < 0) return std::nullopt;
  return parsed;
}

std::string JoystickButton::ButtonName() const {
  // Parse() sets no upper limit on the button, so "joystick button 99" gets this far and ends as
  // an empty name.
  if (button >= SDL_CONTROLLER_BUTTON_MAX) return {};
  const char* sdl = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL may return null, from which a std::string must not be built.
  return sdl ? sdl : "";
}

// Entries are filled by position, so the order of the values must match the binding structs. Names
// may share a key: space is in both Submit and Handbrake, and nothing here chooses between them.
InputBindings InputBindings::Defaults() {
  InputBindings b;
  b.axes["Horizontal"] = {{"left", "a"}, {"right", "d"}, "leftx", 0.19f, 3.0f, 3.0f};
  b.axes["Vertical"] = {{"down", "s"}, {"up", "w"}, "lefty", 0.19f, 3.0f, 3.0f};
  b.axes["Steer"] = {{"a", "left"}, {"d", "right"}, "leftx", 0.15f, 3.0f, 3.0f};
  // With no negative keys, the keys can only move this axis between 0 and 1.
  b.axes["Throttle"] = {{}, {"w", "up"}, "righttrigger", 0.05f, 3.0f, 3.0f};
  b.axes["Brake"] = {{}, {"s", "down"}, "lefttrigger", 0.05f, 3.0f, 3.0f};
  b.buttons["Submit"] = {{"return", "space"}, {"a"}};
  b.buttons["Cancel"] = {{"escape"}, {"b"}};
  b.buttons["FocusUp"] = {{"up", "w"}, {"dpup"}};
  b.buttons["FocusDown"] = {{"down", "s"}, {"dpdown"}};
  b.buttons["FocusLeft"] = {{"left", "a"}, {"dpleft"}};
  b.buttons["FocusRight"] = {{"right", "d"}, {"dpright"}};
  b.buttons["Confirm"] = {{"return", "keypad enter"}, {"start"}};
  b.buttons["Handbrake"] = {{"space"}, {"a"}};
  b.buttons["ParkingBrake"] = {{"h"}, {"y"}};
  b.buttons["GearP"] = {{"p", "1"}, {}};
  b.buttons["GearR"] = {{"r", "2"}, {}};
  b.buttons["GearN"] = {{"n", "3"}, {}};
  b.buttons["GearD"] = {{"4"}, {}};
  b.buttons["GearUp"] = {{"e"}, {"dpup"}};
  b.buttons["GearDown"] = {{"q"}, {"dpdown"}};
  b.buttons["SteerLeft"] = {{}, {"dpleft"}};
  b.buttons["SteerRight"] = {{}, {"dpright"}};
  // The cabin: lamps, indicators, horns, doors; on a pad, chords with the bumpers.
  b.buttons["CabinLamps"] = {{"l"}, {"x"}};
  // "modifier+button" is a chord: x alone is CabinLamps, but with leftshoulder held it counts as
  // HighBeam only.
  b.buttons["HighBeam"] = {{"k"}, {"leftshoulder+x"}};
  b.buttons["IndicatorLeft"] = {{"z"}, {"leftshoulder+dpleft"}};
  b.buttons["IndicatorRight"] = {{"x"}, {"leftshoulder+dpright"}};
  b.buttons["Hazard"] = {{"v"}, {"leftshoulder+dpdown"}};
  b.buttons["Strobe"] = {{"o"}, {"leftshoulder+dpup"}};
  b.buttons["Wipers"] = {{"i"}, {"leftshoulder+b"}};
  b.buttons["Horn"] = {{"f"}, {"leftstick"}};
  b.buttons["SpecialHorn"] = {{"g"}, {"leftshoulder+y"}};
  b.buttons["DoorLeft"] = {{"5"}, {"rightshoulder+dpleft"}};
  b.buttons["DoorRight"] = {{"6"}, {"rightshoulder+dpright"}};
  b.buttons["EngineCover"] = {{"7"}, {"rightshoulder+dpup"}};
  b.buttons["LuggageFlap"] = {{"8"}, {"rightshoulder+dpdown"}};
  // The winch: wind in, pay out, let go; on a pad, chords with the right bumper.
  b.buttons["Fire1"] = {{"u"}, {"rightshoulder+x"}};
  b.buttons["Fire2"] = {{"j"}, {"rightshoulder+b"}};
  b.buttons["Jump"] = {{"backspace"}, {"rightshoulder+y"}};
  // The music player.
  b.buttons["MusicPlay"] = {{"m"}, {}};
  b.buttons["MusicPause"] = {{"b"}, {}};
  b.buttons["MusicStop"] = {{"y"}, {}};
  b.buttons["MusicNext"] = {{"period"}, {}};
  b.buttons["MusicPrevious"] = {{"comma"}, {}};
  b.tilt = {{"a", "left"}, {"d", "right"}, "leftx", 0.15f, 2.0f, 1.0f};
  // Lets either of these buttons, on any pad, also answer to the numbered name.
  b.joystickButtons["joystick 1 button 10"] = {"rightstick", "back"};
  b.joystickButtons["joystick 2 button 7"] = {"rightstick", "back"};
  return b;
}

// Starts from a bare InputBindings, not from Defaults(), so nothing is merged: a file that lists
// one button does not gain the other built-in ones. Each section may be left out.
std::optional<InputBindings> InputBindings::Parse(std::string_view text, std::string_view source) {
  if (!JsonWithinLimits(text, source)) return std::nullopt;
  try {
    const auto j = nlohmann::json::parse(text);
    InputBindings b;
    if (j.contains("axes")) {
      for (const auto& [name, a] : j.at("axes").items()) {
        AxisBinding axis;
        axis.negative = Names(a, "negative");
        axis.positive = Names(a, "positive");
        axis.gamepadAxis = a.value("gamepadAxis", "");
        // The limit stays below 1 so that some stick travel is left past the zone to rescale.
        axis.deadZone = Number(a, "deadZone", axis.deadZone, 0.0f, 0.99f);
        axis.sensitivity = Number(a, "sensitivity", axis.sensitivity, 0.0f, 1000.0f);
        axis.gravity = Number(a, "gravity", axis.gravity, 0.0f, 1000.0f);
        b.axes[name] = axis;
      }
    }
    if (j.contains("buttons")) {
      for (const auto& [name, button] : j.at("buttons").items()) b.buttons[name] = {Names(button, "keys"), Names(button, "gamepad")};
    }
    if (j.contains("tilt")) {
      const auto& t = j.at("tilt");
      b.tilt.left = Names(t, "left");
      b.tilt.right = Names(t, "right");
      b.tilt.gamepadAxis = t.value("gamepadAxis", "");
      b.tilt.deadZone = Number(t, "deadZone", b.tilt.deadZone, 0.0f, 0.99f);
      b.tilt.rate = Number(t, "rate", b.tilt.rate, 0.0f, 100.0f);
      b.tilt.max = Number(t, "max", b.tilt.max, 0.0f, 8.0f);
    }
    if (j.contains("joystickButtons")) {
      const auto& table = j.at("joystickButtons");
      // Names() looks a key up in its parent, so it gets the table and the entry's key, not the
      // entry's value.
      for (const auto& entry : table.items()) b.joystickButtons[entry.key()] = Names(table, entry.key().c_str());
    }
    // Reached only if every section was read; an exception midway drops the partly filled set.
    return b;
  } catch (const nlohmann::json::exception& e) {
    Log::Warning("Input bindings in {} are not valid ({}); using the built-in bindings", source, e.what());
    return std::nullopt;
  }
}

InputBindings InputBindings::LoadFile(const std::string& path) {
  std::error_code error;
  // With an error code, a missing file is reported here and not thrown.
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kLargestBindingsFile) {
    Log::Warning("Input bindings file {} is missing or too large; using the built-in bindings", path);
    return Defaults();
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = Parse(text.str(), path);
  return parsed ? std::move(*parsed) : Defaults();
}

}  // namespace platform
