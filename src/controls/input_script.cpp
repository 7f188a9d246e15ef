/*
 * Turns timed text lines into a list of steps, then plays that list against a frame counter.
 * Parsing stops at the first bad line and returns its number with a message, so a script comes
 * back whole or not at all. Each Update plays the steps that have come due: driving amounts go
 * into the shared DesktopDriving::scripted, while gears, buttons and taps act at once through the
 * gear selector, the UI and the input layer. Playback looks only at the next step, so it relies on
 * the time order that the parser enforces.
 */
#include "controls/input_script.hpp"
#include "platform/input/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "controls/desktop_driving.hpp"
#include "controls/transmisi.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/ui.hpp"

namespace game {
namespace {

constexpr double kLongestScript = 1000000.0;  // seconds; far beyond any drive

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The next word of `rest`, taken off its front.
std::string_view Word(std::string_view& rest) {
  rest = Trim(rest);
  const auto end = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, end);
  // When the word reaches the end, `end` is npos, and substr(npos) would throw, so the remainder
  // becomes an empty view instead.
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

// A plain decimal number ("2", "0.5", "-1"), all of the word; nothing else.
std::optional<double> Number(std::string_view word) {
  if (word.empty() || word.front() == '+') return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::fixed);
  // from_chars stops at the first character it can't use, so the end check refuses "2x", and also
  // "1e3" because the fixed format leaves "e3" unread. It does accept "inf" and "nan", which is
  // why isfinite is tested too.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// What is wrong with the line, or nothing; fills `step`.
std::optional<std::string> ReadLine(std::string_view line, ScriptStep& step) {
  std::string_view rest = line;
  const std::string_view time = Word(rest);
  const std::optional<double> seconds = Number(time);
  if (!seconds) return fmt::format("'{}' is no time: a line is SECONDS ACTION [VALUE], such as '2.5 gas 1'", time);
  if (*seconds < 0.0 || *seconds > kLongestScript) {
    return fmt::format("the time {} is out of range: 0 to {} seconds", time, kLongestScript);
  }
  step.seconds = *seconds;
  const std::string_view action = Word(rest);
  const std::string_view value = Trim(rest);
  using Action = ScriptStep::Action;
  // An action with a number from `low` to `high`.
  const auto amount = [&](Action kind, float low, float high) -> std::optional<std::string> {
    step.action = kind;
    // Works on a copy, so `value` stays whole while the words are taken off.
    std::string_view words = value;
    const std::string_view word = Word(words);
    const std::optional<double> number = Number(word);
    if (word.empty()) return fmt::format("{} wants a value from {} to {}", action, low, high);
    if (!Trim(words).empty()) return fmt::format("{} takes one value; '{}' is left over", action, Trim(words));
    // The missing number is tested first, since the range checks dereference it.
    if (!number || *number < low || *number > high) {
      return fmt::format("{} wants a value from {} to {}; got '{}'", action, low, high, word);
    }
    step.value = static_cast<float>(*number);
    return std::nullopt;
  };
  if (action == "gas") return amount(Action::Gas, 0.0f, 1.0f);
  if (action == "brake") return amount(Action::Brake, 0.0f, 1.0f);
  if (action == "steer") return amount(Action::Steer, -1.0f, 1.0f);
  if (action == "handbrake") {
    // Compared as text, so "1.0" is refused although it equals 1.
    if (value != "0" && value != "1") return fmt::format("handbrake wants 0 or 1; got '{}'", value);
    step.action = Action::Handbrake;
    step.value = value == "1" ? 1.0f : 0.0f;
    return std::nullopt;
  }
  if (action == "gear") {
    if (value != "P" && value != "R" && value != "N" && value != "D") return fmt::format("gear wants P, R, N or D; got '{}'", value);
    step.action = Action::Gear;
    step.name = std::string(value);
    return std::nullopt;
  }
  if (action == "press") {
    if (value.empty()) return std::string("press wants the name of a button, such as 'press TombolLampu'");
    step.action = Action::Press;
    // The name is the whole rest of the line, so it may contain spaces.
    step.name = std::string(value);
    return std::nullopt;
  }
  if (action == "tap") {
    std::string_view words = value;
    // Each Word call moves `words` on, so x must be read before y. A missing coordinate gives an
    // empty word and therefore no number.
    const std::optional<double> x = Number(Word(words));
    const std::optional<double> y = Number(Word(words));
    if (!x || !y || !Trim(words).empty() || *x < 0.0 || *y < 0.0 || *x > 100000.0 || *y > 100000.0) {
      return fmt::format("tap wants a window point X Y in pixels from the top-left, such as 'tap 640 360'; got '{}'", value);
    }
    step.action = Action::Tap;
    step.value = static_cast<float>(*x);
    step.valueY = static_cast<float>(*y);
    return std::nullopt;
  }
  if (action == "end") {
    if (!value.empty()) return fmt::format("end takes no value; got '{}'", value);
    step.action = Action::End;
    return std::nullopt;
  }
  if (action.empty()) return fmt::format("the time {} has no action: gas, brake, steer, gear, handbrake, press, tap or end", time);
  return fmt::format("'{}' is no action: gas, brake, steer, gear, handbrake, press, tap or end", action);
}

}  // namespace

std::variant<InputScript, ScriptError> ParseInputScript(std::string_view text) {
  InputScript script;
  int number = 0;
  std::size_t start = 0;
  // With <= the piece after the last newline is also read as a line, even when empty. For "a\n"
  // the passes start at 0 and 2, and the next start, 3, is past the size and ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // A comment runs from a '#' at the start of a word to the end of the line.
    for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1)) {
      // A '#' inside a word is kept: "press A#1" names the button A#1, while "gas 1 # full" is cut
      // to "gas 1".
      if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
        line = line.substr(0, at);
        break;
      }
    }
    line = Trim(line);
    if (line.empty()) continue;
    // ReadLine refuses negative times, so a non-negative endSeconds means an 'end' was already
    // read, even one at time 0.
    if (script.endSeconds >= 0.0) {
      return ScriptError{number, fmt::format("nothing may follow 'end' (on line {})", script.steps.back().line)};
    }
    ScriptStep step;
    step.line = number;
    if (std::optional<std::string> wrong = ReadLine(line, step)) return ScriptError{number, std::move(*wrong)};
    // Equal times are allowed; such steps play in the same frame, in file order.
    if (!script.steps.empty() && step.seconds < script.steps.back().seconds) {
      return ScriptError{number, fmt::format("the time {} goes back before the {} of line {}", step.seconds,
                                             script.steps.back().seconds, script.steps.back().line)};
    }
    if (step.action == ScriptStep::Action::End) script.endSeconds = step.seconds;
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::variant<InputScript, ScriptError> LoadInputScript(const std::filesystem::path& file) {
  // Binary mode may leave a '\r' before each newline; Trim removes it.
  std::ifstream in(file, std::ios::binary);
  if (!in) return ScriptError{0, "cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str());
}

std::int64_t InputScriptPlayer::FrameOf(double seconds) {
  // The first frame at whose end that much simulated time has passed (a hair of rounding allowed).
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

// Counts the frame first, so the first call is frame 1, then lifts the tap of the frame before, so
// that new steps start with the button up. The loop plays all steps due by now, not just one.
void InputScriptPlayer::Update() {
  ++frames_;
  LiftTap();
  while (next_ < script.steps.size() && FrameOf(script.steps[next_].seconds) <= frames_) Play(script.steps[next_++]);
}

// Clears the scripted driving input, which is static and would otherwise outlive the player, and
// sends the release for a tap still down.
void InputScriptPlayer::OnDestroy() {
  DesktopDriving::scripted = {};
  LiftTap();
}

// Does nothing unless a tap is down, so it can be called freely. The flag is cleared before the
// event goes out.
void InputScriptPlayer::LiftTap() {
  if (!tap_down_) return;
  tap_down_ = false;
  SDL_Event up{};
  up.type = SDL_MOUSEBUTTONUP;
  up.button.button = SDL_BUTTON_LEFT;
  const platform::Vec2 at = platform::Input::Current().mousePosition();
  up.button.x = static_cast<int>(at.x);
  // The event counts y from the top while mousePosition counts from the bottom: in a window 720
  // high, a y of 620 becomes 100.
  up.button.y = static_cast<int>(platform::Input::Current().windowSize().y - at.y);
  platform::Input::Current().HandleSdlEvent(up);
}

void InputScriptPlayer::Play(const ScriptStep& step) {
  // Written by reference: an amount stays in force until a later step changes it or the player is
  // destroyed.
  ScriptedDriving& held = DesktopDriving::scripted;
  using Action = ScriptStep::Action;
  switch (step.action) {
    case Action::Gas:
      held.gas = step.value;
      break;
    case Action::Brake:
      held.brake = step.value;
      break;
    case Action::Steer:
      held.steer = step.value;
      break;
    case Action::Handbrake:
      held.handbrake = step.value != 0.0f;
      break;
    case Action::Gear: {
      Transmisi* gears = engine().FindObjectOfType<Transmisi>();
      // Without a selector the step is dropped with a warning and the script goes on.
      if (!gears) {
        platform::Log::Warning("Input script line {}: no gear selector to put in {}", step.line, step.name);
        break;
      }
      // front() needs a non-empty name; the parser lets through only P, R, N or D, so the default
      // case is D.
      switch (step.name.front()) {
        case 'P': gears->buttonP(); break;
        case 'R': gears->buttonR(); break;
        case 'N': gears->buttonN(); break;
        default: gears->buttonD(); break;
      }
      break;
    }
    case Action::Press:
      if (platform::ui::Press(engine(), step.name)) {
        platform::Log::Info("Input script line {}: pressed '{}'", step.line, step.name);
      } else {
        platform::Log::Warning("Input script line {}: no active, interactable button '{}' to press", step.line, step.name);
      }
      break;
    case Action::Tap: {
      // A second tap in the same frame must release the first, so that each press gets its own
      // release.
      LiftTap();
      SDL_Event down{};
      down.type = SDL_MOUSEBUTTONDOWN;
      down.button.button = SDL_BUTTON_LEFT;
      down.button.x = static_cast<int>(std::lround(step.value));
      down.button.y = static_cast<int>(std::lround(step.valueY));
      platform::Input::Current().HandleSdlEvent(down);
      tap_down_ = true;
      platform::Log::Info("Input script line {}: tapped {} {}", step.line, step.value, step.valueY);
      break;
    }
    case Action::End:
      platform::Log::Info("Input script line {}: end", step.line);
      engine().RequestQuit();
      break;
  }
}

}  // namespace game
