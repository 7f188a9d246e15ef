#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.hpp"

namespace game {
struct InputScript;
}

namespace app {

struct RunRecord;

/// What the command line asked for.
struct Options {
  bool headless = false;
  /// Stop after this many frames; unset runs until the window closes.
  std::optional<long> frames;
  std::filesystem::path profile;
  std::filesystem::path report;
  std::string scene = "Menu";
  std::filesystem::path screenshot;
  int width = 1280;
  int height = 720;
  /// --safe-insets L,T,R,B: pixels along each edge that the layout keeps clear (a phone's cut-outs).
  std::array<int, 4> safeInsets{};
  /// --screen-inches: the diagonal of the screen the report's layout audit measures targets on.
  float screenInches = 6.5f;
  /// --gles: an OpenGL ES 3.0 context in place of the desktop one.
  bool gles = false;
  platform::LogLevel logLevel = platform::LogLevel::Info;
  bool dev = false;
  /// --drive ORIGIN DEST: the route's slot words, picked on the menu's route map once the menu is up.
  std::optional<std::pair<std::string, std::string>> drive;
  /// --camera NAME (developer aid for screenshots): the driving camera's first view in "Play":
  /// driver, follow, orbit or cinematic; empty keeps the scene's own.
  std::string camera;
  /// --autopilot: the autopilot drives the route to the arrival pay; the run ends back in "Menu".
  bool autopilot = false;
  /// --ferry: with --autopilot, the autopilot takes the ferry where its route passes one.
  bool ferry = false;
  /// --tour N: drives N routes in turn, each picked on the menu's map and driven by an autopilot; 0: no tour.
  long tour = 0;
  /// --traffic Low|Medium|High: the traffic density, stored in the profile as the menu's
  /// setting would before the run starts; empty keeps the profile's own.
  std::string traffic;
  /// --time HH:MM: the hour the drive's clock starts at (as a clock shows it); empty keeps the scene's own.
  std::string startTime;
  /// --menu-screen NAME: a menu screen opened once the menu is up (for pictures of it).
  std::string menuScreen;
  /// --ads-offline: the house ad network has no connection (every ad fails to load).
  bool adsOffline = false;
  /// Zero-length ad countdowns, as a replayed run's record says; unset: headless, autopilot and
  /// tour runs have them.
  std::optional<bool> adsInstant;
  /// --key NAME@FRAME (repeatable, for pictures of panels that keys open): the key (SDL name)
  /// goes down at the start of that frame (1 = the first) and up one frame later.
  std::vector<std::pair<std::string, long>> keys;
  /// --script FILE: timed inputs, read whole before the run starts.
  std::shared_ptr<const game::InputScript> script;
  /// The text of the --script file, for a record of the run.
  std::string scriptText;
  /// --record FILE: what the run consumed, written at its end.
  std::filesystem::path record;
  /// --replay FILE: the recorded run, read whole before the run starts, to run again.
  std::shared_ptr<const RunRecord> replay;
  /// Ends a headless run early when it returns true (checked after each frame).
  std::function<bool()> stopWhen;
};

}  // namespace app
