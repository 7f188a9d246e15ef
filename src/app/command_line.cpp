/*
 * Turns the program's arguments into an Options value, or into an exit status when the run should
 * not start. CLI11 parses the flags and checks simple ranges and word lists; the code after it
 * checks what depends on several flags, on files or on the city names. A replay goes through its
 * own path, which copies the start of a recorded run over the options once the record has passed
 * similar checks. Refusals print one message to stderr and stop at the first problem, so later
 * checks can rely on earlier ones.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <variant>
#include <vector>

#include "app/menu_route.hpp"
#include "app/run_record.hpp"
#include "ambient/clock_time.hpp"
#include "controls/controls_help.hpp"
#include "controls/input_script.hpp"
#include "drive/city_names.hpp"
#include "drive/city_slot.hpp"
#include "platform/files/assets_folder.hpp"

namespace app {
namespace {

// Reads a positive decimal number of at most five digits, or -1.
int ParseDimension(std::string_view text) {
  // Five digits at most keep the value at or below 99999, so the sum below cannot overflow an int.
  // Signs, spaces and empty text all give -1, which callers reject through their own range checks.
  if (text.empty() || text.size() > 5) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Splits at the first 'x' and writes the outputs only on success, so a refused size leaves the
// defaults alone. "1280x720" gives 1280 and 720; in "1280x720x2" the second part is "720x2", which
// is no number, and its -1 fails the lower bound.
bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const int w = ParseDimension(text.substr(0, x));
  const int h = ParseDimension(text.substr(x + 1));
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

// "L,T,R,B": four pixel counts from 0 to 4096.
bool ParseInsets(std::string_view text, std::array<int, 4>& insets) {
  // Collected apart from `insets`, so a fault in a later number leaves the caller's values
  // unchanged.
  std::array<int, 4> read{};
  for (std::size_t i = 0; i < read.size(); ++i) {
    const std::size_t comma = text.find(',');
    // A comma must follow each of the first three numbers and none the fourth. "0,40,0" fails at
    // the third number, which has no comma after it, and "0,40,0,0,5" at the fourth, which has
    // one.
    if ((comma == std::string_view::npos) != (i + 1 == read.size())) return false;
    // Without a comma `substr(0, npos)` takes all the remaining text, which is how the last number
    // is read.
    const int value = ParseDimension(text.substr(0, comma));
    if (value < 0 || value > 4096) return false;
    read[i] = value;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  insets = read;
  return true;
}

// The script file's text, parsed; the text is kept for a record of the run.
std::variant<game::InputScript, game::ScriptError> ReadScript(const std::string& file, std::string& text) {
  // Sized before it is read: a device or a pipe named as the script would never end.
  constexpr std::uintmax_t kLargestScript = 1024 * 1024;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return game::ScriptError{0, "cannot be read"};
  if (size > kLargestScript) return game::ScriptError{0, "is too large for a script (over 1 MB)"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return game::ScriptError{0, "cannot be read"};
  std::ostringstream read;
  read << in.rdbuf();
  text = read.str();
  return game::ParseInputScript(text);
}

// --replay FILE: the recorded run's start becomes this run's; flags that would start it otherwise
// are refused. Returns the exit status of a refusal, or 0.
int ApplyReplay(const CLI::App& cli, const std::string& file, Options& options) {
  // These flags are refused by whether they were given, not by their value, so even one that
  // repeats the record's own setting is turned away. --frames is not among them, because it can
  // shorten a replay.
  for (const char* flag : {"--drive", "--autopilot", "--ferry", "--camera", "--traffic", "--time", "--script", "--key", "--scene", "--menu-screen",
                           "--profile", "--record", "--dev", "--size", "--safe-insets"}) {
    if (cli.count(flag) > 0) {
      std::fprintf(stderr, "bussim: --replay runs the recorded run as it started, on the profile it began with: leave out %s\n", flag);
      return 2;
    }
  }
  auto read = LoadRunRecord(file);
  if (const auto* wrong = std::get_if<RecordError>(&read)) {
    // A positive line number points at a place in the record; otherwise the message is about the
    // whole file.
    if (wrong->line > 0) std::fprintf(stderr, "bussim: %s:%d: %s\n", file.c_str(), wrong->line, wrong->what.c_str());
    else std::fprintf(stderr, "bussim: %s %s\n", file.c_str(), wrong->what.c_str());
    return 2;
  }
  // Held by a shared pointer because the options keep the record for the length of the run.
  auto record = std::make_shared<RunRecord>(std::move(std::get<RunRecord>(read)));
  const auto refuse = [&](const std::string& what) {
    std::fprintf(stderr, "bussim: %s: the record %s\n", file.c_str(), what.c_str());
    return 2;
  };
  // The record's values come from a file and have not been through the parser's word lists, so
  // each is checked here before any is copied. Empty text or an absent value means the recorded
  // run did not use that setting, and passes.
  if (record->drive && (!game::CitySlot::FromWord(record->drive->first) || !game::CitySlot::FromWord(record->drive->second))) {
    return refuse("names no route of two city slot words");
  }
  if (!record->camera.empty() && record->camera != "driver" && record->camera != "follow" && record->camera != "orbit" &&
      record->camera != "cinematic") {
    return refuse("names no camera view");
  }
  if (!record->menuScreen.empty() && !IsMenuScreen(record->menuScreen)) return refuse("names no menu screen");
  if (!record->traffic.empty() && record->traffic != "Low" && record->traffic != "Medium" && record->traffic != "High" &&
      record->traffic != "Off") {
    return refuse("names no traffic density");
  }
  if (!record->startTime.empty() && !game::ParseClockTime(record->startTime)) return refuse("names no time of day HH:MM");
  // The command line holds autopilot and camera to the same rule, so a record cannot start a
  // combination that flags could not.
  if ((record->autopilot || !record->camera.empty()) && !record->drive) return refuse("has autopilot or camera without a drive");
  if (record->script) {
    // The script is parsed again from the text stored in the record, so the replay does not need
    // the original script file.
    auto script = game::ParseInputScript(*record->script);
    if (const auto* wrong = std::get_if<game::ScriptError>(&script)) {
      return refuse(fmt::format("holds a script that does not read: line {}: {}", wrong->line, wrong->what));
    }
    options.script = std::make_shared<const game::InputScript>(std::move(std::get<game::InputScript>(script)));
    options.scriptText = *record->script;
  }
  options.scene = record->scene;
  options.drive = record->drive;
  options.autopilot = record->autopilot;
  options.ferry = record->ferry;
  options.camera = record->camera;
  options.traffic = record->traffic;
  options.startTime = record->startTime;
  options.menuScreen = record->menuScreen;
  options.dev = record->dev;
  options.adsOffline = record->adsOffline;
  options.adsInstant = record->adsInstant;
  options.width = record->width;
  options.height = record->height;
  options.safeInsets = record->safeInsets;
  // The replay ends at the recorded frame count or at --frames, whichever is lower. For a record
  // of 600 frames, --frames 100 stops at 100, --frames 1000 stops at 600, and no --frames stops at
  // 600.
  options.frames = options.frames ? std::min<long>(*options.frames, static_cast<long>(record->frames)) : static_cast<long>(record->frames);
  // Moved last, because the copies above still read from `record`, which is empty afterwards.
  options.replay = std::move(record);
  return 0;
}

}  // namespace

// Returns the options with status 0, or no options and the status to exit with: 0 after printing
// help, 1 when the controls help cannot be produced, 2 for a refused command line. The order of
// the blocks matters: the size is settled before the insets are measured against it, and the route
// before the flags that need one.
CommandLine ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"bussim: drive a bus or a truck between eight cities."};
  cli.footer(
      "The window losing the focus, being minimised or the app going to the background pauses a drive under "
      "its pause panel, holds its sounds and saves the profile; coming back shows the paused drive. Low memory "
      "frees idle pooled copies and unused GPU copies; the system ending the app saves and ends it like SIGTERM.");
  Options options;
  // Stands for "not given": the range check below admits only values from 1, so a positive number
  // later means the flag was used.
  long frames = -1;
  std::string size;
  std::string safe_insets;
  std::string log_level = "info";
  std::vector<std::string> drive;
  bool help_controls = false;

  cli.add_flag("--headless", options.headless, "Run without a window or sound, at a fixed 1/60 s per frame");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1L, 100000000L));
  cli.add_option("--profile", options.profile, "Profile store file (default: the user's data folder)");
  cli.add_option("--report", options.report, "Write a JSON summary of the run to FILE at exit");
  cli.add_option("--scene", options.scene, "Start in another registered scene (for example Demo)");
  cli.add_option("--screenshot", options.screenshot, "Render the frames, write the last one to FILE as PNG, exit");
  cli.add_option("--size", size, "Window or screenshot size, WxH (default 1280x720)");
  cli.add_option("--safe-insets", safe_insets,
                 "Pixels along the window's edges, LEFT,TOP,RIGHT,BOTTOM, that the layout keeps its controls out of, as a phone's cut-outs and rounded corners (default 0,0,0,0)");
  cli.add_option("--screen-inches", options.screenInches,
                 "Diagonal in inches of the screen the report's layout audit (ui_layout) measures touch targets on (default 6.5)")
      ->check(CLI::Range(1.0f, 100.0f));
  cli.add_option("--log-level", log_level, "Lowest level printed: info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  cli.add_flag("--gles", options.gles, "Draw through an OpenGL ES 3.0 context (through EGL) in place of desktop OpenGL 3.3");
  cli.add_flag("--dev", options.dev, "Enable developer keys (off for players)");
  cli.add_flag("--ads-offline", options.adsOffline, "Take the house ad network offline: no ad loads, the offers say so");
  // The option pointers are kept so that `count()` can later tell a flag that was given from one
  // left at its default.
  CLI::Option* autopilot = cli.add_flag("--autopilot", options.autopilot, "With --drive: the autopilot drives to the arrival pay, then the run ends");
  CLI::Option* ferry = cli.add_flag("--ferry", options.ferry, "With --autopilot: take the ferry where the route passes a landing, rather than the bridge");
  CLI::Option* tour = cli.add_option("--tour", options.tour,
                 "Drive N routes in turn, every ordered pair of cities and round again, each through the menu's map with the autopilot; a line per drive on stdout")
      ->check(CLI::Range(1L, 100000000L));
  cli.add_option("--traffic", options.traffic,
                 "Traffic density for the drives (stored as the menu's setting): Low, Medium, High, or Off for none")
      ->check(CLI::IsMember({"Low", "Medium", "High", "Off"}));
  cli.add_option("--time", options.startTime,
                 "With --drive or --tour: start the drive's day-night clock at HH:MM (such as 06:00 or 23:00) instead of 16:00");
  cli.add_flag("--help-controls", help_controls, "Print the keyboard, mouse and gamepad bindings and exit");
  CLI::Option* camera = cli.add_option("--camera", options.camera, "With --drive: the first camera view (driver, follow, orbit, cinematic)")
      ->check(CLI::IsMember({"driver", "follow", "orbit", "cinematic"}));
  // Two words are required, so after parsing `drive` is either empty or holds exactly two entries.
  cli.add_option("--drive", drive, "Pick the route ORIGIN DEST (slot words Satu to Delapan or the map's city names, in any case) on the menu's map and drive it")
      ->expected(2);
  std::vector<std::string> keys;
  cli.add_option("--key", keys, "Press a key at a frame, NAME@FRAME (SDL key name, such as escape@300); repeatable; windowed and screenshot runs");
  std::string script;
  cli.add_option("--script", script,
                 "Timed inputs from FILE, lines SECONDS ACTION [VALUE]: gas, brake, steer, gear, handbrake, press NAME, end");
  CLI::Option* menu_screen = cli.add_option("--menu-screen", options.menuScreen,
                 "Open a menu screen once the menu is up: Garage, Control, Graphic, Traffic, Custom, Map, Destination or Shop");
  cli.add_option("--record", options.record,
                 "Write what the run consumed to FILE at its end: a versioned text file of the start, the profile, frame times, input events and load frames");
  std::string replay;
  cli.add_option("--replay", replay, "Run a --record FILE again, headless or in a window, to the same end state (a damaged or foreign file: status 2)");

  try {
    // Parsing reports both help and errors by throwing. CallForHelp derives from ParseError, so it
    // has to be caught first or --help would be printed as an error with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "bussim: %s\nRun 'bussim --help' for the flags.\n", error.what());
    return {std::nullopt, 2};
  }

  // Handled ahead of the checks below, so the bindings are printed even if another flag would be
  // refused there.
  if (help_controls) {
    const auto text = game::ControlsHelpFile(platform::AssetsFolder() / "input" / "bindings.json");
    if (!text) return {std::nullopt, 1};
    std::printf("%s", text->c_str());
    return {std::nullopt, 0};
  }
  if (frames > 0) options.frames = frames;
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "bussim: --screenshot draws frames and cannot be combined with --headless\n");
    return {std::nullopt, 2};
  }
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    std::fprintf(stderr, "bussim: --size wants WIDTHxHEIGHT between 16 and 8192, such as 1280x720; got '%s'\n",
                 size.c_str());
    return {std::nullopt, 2};
  }
  if (!safe_insets.empty()) {
    if (!ParseInsets(safe_insets, options.safeInsets)) {
      std::fprintf(stderr, "bussim: --safe-insets wants four pixel counts LEFT,TOP,RIGHT,BOTTOM from 0 to 4096, such as 0,40,0,0; got '%s'\n",
                   safe_insets.c_str());
      return {std::nullopt, 2};
    }
    const auto& s = options.safeInsets;
    // Measured against the size already read from --size, or the default without it. At 1280 wide,
    // left and right insets of 640 each add up to 1280 and are refused, since at least one pixel
    // must remain in each direction.
    if (s[0] + s[2] >= options.width || s[1] + s[3] >= options.height) {
      std::fprintf(stderr, "bussim: --safe-insets %s leave nothing of a %dx%d window\n", safe_insets.c_str(), options.width,
                   options.height);
      return {std::nullopt, 2};
    }
  }
  if (tour->count() > 0) {
    if (!drive.empty()) {
      std::fprintf(stderr, "bussim: --tour picks its own routes: drop --drive, or drop --tour to drive one route\n");
      return {std::nullopt, 2};
    }
    options.scene = "Menu";  // each route is picked on the menu's map
  }
  if (!drive.empty()) {
    // A city is its slot word or the name the map shows for it, in any case.
    const std::vector<std::string> names = game::CityNames::Load(platform::AssetsFolder() / "cities.json").value_or(std::vector<std::string>{});
    // The words are listed from slot 1, so the first entry belongs to slot 1. If the city names
    // cannot be loaded, `names` is empty and the slot words still work.
    std::vector<std::string> words;
    for (int slot = 1; slot <= 8; ++slot) words.emplace_back(game::CitySlot::Word(slot));
    int slots[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const std::string& word = drive[static_cast<std::size_t>(i)];
      // Slot words are tried before map names, so a word that is both means the slot word. Slots
      // run from 1, which leaves 0 free to mean that neither list has it.
      slots[i] = game::CityNames::SlotOf(word, words).value_or(game::CityNames::SlotOf(word, names).value_or(0));
      if (slots[i] == 0) {
        std::string accepted;
        for (const std::string& name : names) accepted += (accepted.empty() ? "" : ", ") + name;
        std::fprintf(stderr,
                     "bussim: --drive wants two cities, each a slot word (Satu, Dua, Tiga, Empat, Lima, Enam, Tujuh or "
                     "Delapan)%s%s%s, in any case; got '%s'\n",
                     names.empty() ? "" : " or a name from the map (", accepted.c_str(), names.empty() ? "" : ")", word.c_str());
        return {std::nullopt, 2};
      }
    }
    // Compared as slots rather than as typed, so a city's slot word paired with its own map name
    // is caught too.
    if (slots[0] == slots[1]) {
      std::fprintf(stderr, "bussim: --drive wants two different cities (the map offers no trip from a city to itself); got '%s' and '%s'\n",
                   drive[0].c_str(), drive[1].c_str());
      return {std::nullopt, 2};
    }
    // Whatever was typed is replaced by the slot word in its standard spelling, so later code,
    // including the checks on a record, meets a single form.
    drive = {std::string(game::CitySlot::Word(slots[0])), std::string(game::CitySlot::Word(slots[1]))};
    options.drive = std::pair{drive[0], drive[1]};
    options.scene = "Menu";  // the route is picked on the menu's map
  }
  // Flags that only shape a drive do nothing without one: say so rather than ignore them.
  const std::pair<const CLI::Option*, const char*> drive_only[] = {{autopilot, "--autopilot"}, {camera, "--camera follow"}};
  // Only --drive counts here; --tour leaves `drive` empty, so it does not satisfy these flags.
  for (const auto& [option, example] : drive_only) {
    if (option->count() > 0 && drive.empty()) {
      std::fprintf(stderr, "bussim: %s works only with a drive: add --drive ORIGIN DEST, such as --drive Satu Dua %s\n",
                   option->get_name().c_str(), example);
      return {std::nullopt, 2};
    }
  }
  // Autopilot has already been shown to come with a drive, so this one test also ensures that
  // --ferry has a route.
  if (ferry->count() > 0 && !options.autopilot) {
    std::fprintf(stderr, "bussim: --ferry tells the autopilot to take the ferry: add --autopilot, such as --drive Satu Dua --autopilot --ferry\n");
    return {std::nullopt, 2};
  }
  if (!options.startTime.empty()) {
    if (!game::ParseClockTime(options.startTime)) {
      std::fprintf(stderr, "bussim: --time wants a time of day HH:MM from 00:00 to 23:59, such as 18:30; got '%s'\n",
                   options.startTime.c_str());
      return {std::nullopt, 2};
    }
    // Unlike the flags above, a start time is also accepted with a tour.
    if (drive.empty() && options.tour == 0) {
      std::fprintf(stderr, "bussim: --time works only with a drive: add --drive ORIGIN DEST, such as --drive Satu Dua --time 23:00\n");
      return {std::nullopt, 2};
    }
  }
  if (menu_screen->count() > 0 && !IsMenuScreen(options.menuScreen)) {
    std::fprintf(stderr,
                 "bussim: --menu-screen wants Garage, Control, Graphic, Traffic, Custom, Map, Destination or Shop; got '%s'\n",
                 options.menuScreen.c_str());
    return {std::nullopt, 2};
  }
  for (const std::string& key : keys) {
    // The last '@' separates the name from the frame: "escape@300" gives "escape" and 300. Without
    // one the frame is -1 and the check below refuses the key. The five-digit limit makes 99999
    // the highest frame.
    const auto at = key.rfind('@');
    const std::string name = at == std::string::npos ? "" : key.substr(0, at);
    const int frame = at == std::string::npos ? -1 : ParseDimension(std::string_view(key).substr(at + 1));
    if (frame < 1 || SDL_GetKeyFromName(name.c_str()) == SDLK_UNKNOWN) {
      std::fprintf(stderr, "bussim: --key wants NAME@FRAME with an SDL key name and a frame from 1, such as escape@300; got '%s'\n",
                   key.c_str());
      return {std::nullopt, 2};
    }
    options.keys.emplace_back(name, frame);
  }
  // Runs after the other flags are read, so the recorded start replaces their defaults and
  // --frames is already in the options to be compared with the record's length.
  if (!replay.empty()) {
    if (const int status = ApplyReplay(cli, replay, options); status != 0) return {std::nullopt, status};
  }
  // Cannot overwrite a replayed script, because a replay refuses --script.
  if (!script.empty()) {
    auto read = ReadScript(script, options.scriptText);
    if (const auto* wrong = std::get_if<game::ScriptError>(&read)) {
      if (wrong->line > 0) std::fprintf(stderr, "bussim: %s:%d: %s\n", script.c_str(), wrong->line, wrong->what.c_str());
      else std::fprintf(stderr, "bussim: %s: %s\n", script.c_str(), wrong->what.c_str());
      return {std::nullopt, 2};
    }
    options.script = std::make_shared<const game::InputScript>(std::move(std::get<game::InputScript>(read)));
  }
  // The parser admits only the three listed words and the default is one of them, so no other text
  // gets here.
  platform::Log::ParseLevel(log_level, options.logLevel);
  return {std::move(options), 0};
}

}  // namespace app
