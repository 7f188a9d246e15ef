#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/behaviour.hpp"

namespace game {

/// One timed line of an input script: "SECONDS ACTION [VALUE]".
struct ScriptStep {
  enum class Action { Gas, Brake, Steer, Gear, Handbrake, Press, Tap, End };
  /// Seconds of simulated play from the start of the run (frames × the fixed frame time).
  double seconds = 0.0;
  Action action = Action::End;
  /// gas and brake 0..1, steer -1..1, handbrake 0 or 1; tap: the window point's x.
  float value = 0.0f;
  /// tap: the window point's y (pixels from the top, as in a screenshot).
  float valueY = 0.0f;
  /// gear: "P", "R", "N" or "D"; press: the button's object name.
  std::string name;
  /// Its line in the file, for the log.
  int line = 0;
};

/// A whole input script, read before the run starts.
struct InputScript {
  std::vector<ScriptStep> steps;
  /// The time of the "end" line, or a negative number when there is none.
  double endSeconds = -1.0;
};

/// Why a script was refused: the line (1-based) and what is wrong with it.
struct ScriptError {
  int line = 0;
  std::string what;
};

/// Reads a script's text. A line is blank, a comment ("#" first), or "SECONDS ACTION [VALUE]"
/// with an optional trailing "# comment"; the times never go back. The actions: gas and brake
/// (0 to 1), steer (-1 to 1), gear P|R|N|D, handbrake 0|1, press NAME (the rest of the line),
/// end (after it, only blank and comment lines).
std::variant<InputScript, ScriptError> ParseInputScript(std::string_view text);
/// Reads the script in a file; a file that cannot be read is an error on line 0.
std::variant<InputScript, ScriptError> LoadInputScript(const std::filesystem::path& file);

/// Plays an input script through the same path as the keyboard: gas, brake, steer and the
/// handbrake are held in DesktopDriving's scripted input (steer through the keys' ramp), a gear
/// presses the gear selector's button as the gear keys do, press presses a UI button by its
/// object name, tap touches a window point for one frame (the mouse's left button), end ends the run. The clock counts frames from the start of the run at the
/// fixed frame time, so the same script gives the same drive. It lives across scene loads.
class InputScriptPlayer : public platform::Behaviour {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  InputScript script;

  InputScriptPlayer() { runWhilePaused = true; }  // a script may press the pause panel's buttons

  /// The frame (counted from 1) in which a step at `seconds` is played.
  static std::int64_t FrameOf(double seconds);

  void Update() override;
  /// Lets go of what the script held.
  void OnDestroy() override;

 private:
  void Play(const ScriptStep& step);
  void LiftTap();

  std::size_t next_ = 0;
  std::int64_t frames_ = 0;
  bool tap_down_ = false;
};

}  // namespace game
