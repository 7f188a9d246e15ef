/*
 * Turns the input bindings JSON into a plain text table with a keyboard, a mouse and a gamepad
 * section. The file entry point checks the size, loads the bytes and hands them to the text entry
 * point, which checks limits, parses and walks the sections in turn. Small helpers read strings
 * leniently and turn binding names into readable ones, and one line writer keeps the columns
 * aligned. Failure travels back as an empty optional, which only the file entry point logs here.
 */
#include "controls/controls_help.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/json_limits.hpp"
#include "platform/input/input_bindings.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// In bytes: 1u << 20 is 1,048,576, and a file of exactly that size is still read.
constexpr std::uintmax_t kLargestHelpFile = 1u << 20;

// "up" → "Up", "left ctrl" → "Left ctrl": keys as printed on them.
std::string KeyName(const std::string& key) {
  std::string name = key;
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// Splits at the first plus and calls itself on both halves, so "leftshoulder+x" becomes "left
// bumper + X" and longer chords work too.
std::string PadName(const std::string& control) {
  // A chord, "leftshoulder+x": the held button, then the pressed one.
  if (const std::size_t plus = control.find('+'); plus != std::string::npos) {
    return PadName(control.substr(0, plus)) + " + " + PadName(control.substr(plus + 1));
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"leftx", "left stick"},           {"lefty", "left stick up/down"},  {"rightx", "right stick"},
      {"righty", "right stick up/down"}, {"lefttrigger", "left trigger"}, {"righttrigger", "right trigger"},
      {"dpup", "d-pad up"},              {"dpdown", "d-pad down"},        {"dpleft", "d-pad left"},
      {"dpright", "d-pad right"},        {"leftstick", "left stick click"}, {"rightstick", "right stick click"},
      {"leftshoulder", "left bumper"},   {"rightshoulder", "right bumper"}, {"back", "back/view"},
      {"start", "start/menu"},           {"guide", "guide"}};
  for (const auto& [sdl, shown] : kNames) {
    if (control == sdl) return shown;
  }
  // Names missing from the table end up here in capitals, so an unknown control still shows
  // something.
  std::string upper = control;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;  // face buttons: A, B, X, Y
}

// Accepts a single string or an array of strings, so both forms of a binding read alike. A missing
// key, a non-object or another type gives an empty list, and array items that are not strings are
// skipped.
std::vector<std::string> Strings(const Json& j, const char* key) {
  std::vector<std::string> out;
  if (!j.is_object() || !j.contains(key)) return out;
  const Json& v = j.at(key);
  if (v.is_string()) out.push_back(v.get<std::string>());
  if (v.is_array()) {
    for (const Json& item : v) {
      if (item.is_string()) out.push_back(item.get<std::string>());
    }
  }
  return out;
}

// The separator goes in front of a name once there is text before it: "a" and "left" through
// KeyName give "A / Left".
std::string Joined(const std::vector<std::string>& names, std::string (*shown)(const std::string&)) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " / ") + shown(n);
  return out;
}

// Pads the controls to 30 characters, so with the indent and the extra space the help starts after
// 33. Longer controls still get that one space. Empty controls write nothing, which lets callers
// pass entries without a binding for this device.
void Line(std::ostringstream& out, const std::string& controls, const std::string& help) {
  if (controls.empty()) return;
  out << "  " << controls;
  for (std::size_t n = controls.size(); n < 30; ++n) out << ' ';
  out << ' ' << help << '\n';
}

// "joystick 1 button 10" → "right bumper (pad 1)"; a name that is no joystick button as written.
std::string JoystickButtonName(const std::string& name) {
  const auto button = platform::JoystickButton::Parse(name);
  if (!button) return name;
  const std::string sdl = button->ButtonName();
  // A button without a standard name falls back to its number; pad 0 means the binding is not tied
  // to one pad.
  const std::string shown = sdl.empty() ? "button " + std::to_string(button->button) : PadName(sdl);
  return shown + (button->pad > 0 ? " (pad " + std::to_string(button->pad) + ")" : " (any pad)");
}

std::string HelpOf(const Json& entry) { return entry.is_object() ? entry.value("help", "") : ""; }

}  // namespace

std::optional<std::string> ControlsHelpText(std::string_view bindingsJson) {
  if (!platform::JsonWithinLimits(bindingsJson, "The control bindings")) return std::nullopt;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // turns into an empty result.
  const Json j = Json::parse(bindingsJson, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  // Stands in for a missing section so its loop runs zero times. The references below may point to
  // it, so it has to outlive both loops.
  const Json none = Json::object();
  const Json& axes = j.contains("axes") ? j.at("axes") : none;
  const Json& buttons = j.contains("buttons") ? j.at("buttons") : none;

  // Three buffers are filled side by side because one entry can add a line to both keyboard and
  // pad; they are joined only at the end.
  std::ostringstream keyboard, mouse, pad;
  for (const auto& item : axes.items()) {
    const Json& axis = item.value();
    const std::string help = HelpOf(axis);
    if (help.empty()) continue;
    const std::string negative = Joined(Strings(axis, "negative"), KeyName);
    const std::string positive = Joined(Strings(axis, "positive"), KeyName);
    // A one-way axis shows just its positive keys; one with both shows, for example, "Left / A  |
    // Right / D".
    Line(keyboard, negative.empty() ? positive : negative + "  |  " + positive, help);
    if (axis.contains("gamepadAxis") && axis.at("gamepadAxis").is_string()) {
      Line(pad, PadName(axis.at("gamepadAxis").get<std::string>()), help);
    }
  }
  for (const auto& item : buttons.items()) {
    const Json& button = item.value();
    const std::string help = HelpOf(button);
    if (help.empty()) continue;
    Line(keyboard, Joined(Strings(button, "keys"), KeyName), help);
    Line(pad, Joined(Strings(button, "gamepad"), PadName), help);
  }
  if (j.contains("tilt")) {
    const Json& tilt = j.at("tilt");
    Line(keyboard, Joined(Strings(tilt, "left"), KeyName) + "  |  " + Joined(Strings(tilt, "right"), KeyName), HelpOf(tilt));
    if (tilt.is_object() && tilt.contains("gamepadAxis") && tilt.at("gamepadAxis").is_string()) {
      Line(pad, PadName(tilt.at("gamepadAxis").get<std::string>()), HelpOf(tilt));
    }
  }
  if (j.contains("otherKeys") && j.at("otherKeys").is_array()) {
    for (const Json& pair : j.at("otherKeys")) {
      // Each entry must be a pair of strings, the key and its help; anything else is skipped
      // without failing the whole text.
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
        Line(keyboard, KeyName(pair[0].get<std::string>()), pair[1].get<std::string>());
      }
    }
  }
  if (j.contains("mouse") && j.at("mouse").is_array()) {
    for (const Json& pair : j.at("mouse")) {
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
        Line(mouse, KeyName(pair[0].get<std::string>()), pair[1].get<std::string>());
      }
    }
  }
  if (j.contains("joystickButtons") && j.at("joystickButtons").is_object()) {
    // The pad buttons that press them on any pad, then each joystick button itself on its pad.
    std::vector<std::string> extra, own;
    for (const auto& item : j.at("joystickButtons").items()) {
      for (const std::string& b : Strings(j.at("joystickButtons"), item.key().c_str())) {
        // Keeps first-seen order and drops repeats, so two joystick buttons that both list "x"
        // show X once.
        if (std::find(extra.begin(), extra.end(), b) == extra.end()) extra.push_back(b);
      }
      own.push_back(JoystickButtonName(item.key()));
    }
    std::string controls = Joined(extra, PadName);
    if (!controls.empty()) controls += " (any pad)";
    // With "x" as the extra button and "joystick 1 button 10" as the key, the line reads "X (any
    // pad), right bumper (pad 1)".
    for (const std::string& name : own) controls += (controls.empty() ? "" : ", ") + name;
    Line(pad, controls, j.value("joystickButtonsHelp", "joystick buttons the game listens to"));
  }
  return "Keyboard\n" + keyboard.str() + "Mouse\n" + mouse.str() + "Gamepad\n" + pad.str();
}

std::optional<std::string> ControlsHelpFile(const std::filesystem::path& bindingsFile) {
  std::error_code error;
  const auto size = std::filesystem::file_size(bindingsFile, error);
  std::optional<std::string> text;
  // The size is checked before opening, so an oversized file is never loaded. A failed size query,
  // an oversized file and rejected JSON all leave `text` empty and share the log line below.
  if (!error && size <= kLargestHelpFile) {
    std::ifstream in(bindingsFile, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    text = ControlsHelpText(all.str());
  }
  if (!text) platform::Log::Error("The control bindings in {} cannot be read", bindingsFile.string());
  return text;
}

}  // namespace game
