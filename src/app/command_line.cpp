#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/menu_route.hpp"
#include "controls/controls_help.hpp"
#include "controls/input_script.hpp"
#include "drive/city_names.hpp"
#include "drive/city_slot.hpp"
#include "platform/files/assets_folder.hpp"

namespace app {
namespace {

// Reads a positive decimal number of at most five digits, or -1.
int ParseDimension(std::string_view text) {
  if (text.empty() || text.size() > 5) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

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

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"bussim: drive a bus or a truck between eight cities."};
  Options options;
  long frames = -1;
  std::string size;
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
  cli.add_option("--log-level", log_level, "Lowest level printed: info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  cli.add_flag("--dev", options.dev, "Enable developer keys (off for players)");
  CLI::Option* autopilot = cli.add_flag("--autopilot", options.autopilot, "With --drive: the autopilot drives to the arrival pay, then the run ends");
  cli.add_option("--traffic", options.traffic,
                 "Traffic density for the drives (stored as the menu's setting): Low, Medium, High, or Off for none")
      ->check(CLI::IsMember({"Low", "Medium", "High", "Off"}));
  cli.add_flag("--help-controls", help_controls, "Print the keyboard, mouse and gamepad bindings and exit");
  CLI::Option* camera = cli.add_option("--camera", options.camera, "With --drive: the first camera view (driver, follow, orbit, cinematic)")
      ->check(CLI::IsMember({"driver", "follow", "orbit", "cinematic"}));
  cli.add_option("--drive", drive, "Pick the route ORIGIN DEST (slot words Satu to Delapan or the map's city names, in any case) on the menu's map and drive it")
      ->expected(2);
  std::vector<std::string> keys;
  cli.add_option("--key", keys, "Press a key at a frame, NAME@FRAME (SDL key name, such as escape@300); repeatable; windowed and screenshot runs");
  std::string script;
  cli.add_option("--script", script,
                 "Timed inputs from FILE, lines SECONDS ACTION [VALUE]: gas, brake, steer, gear, handbrake, press NAME, end");
  CLI::Option* menu_screen = cli.add_option("--menu-screen", options.menuScreen,
                 "Open a menu screen once the menu is up: Garage, Control, Graphic, Traffic, Custom, Map, Destination or Shop");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "bussim: %s\nRun 'bussim --help' for the flags.\n", error.what());
    return {std::nullopt, 2};
  }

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
  if (!drive.empty()) {
    // A city is its slot word or the name the map shows for it, in any case.
    const std::vector<std::string> names = game::CityNames::Load(platform::AssetsFolder() / "cities.json").value_or(std::vector<std::string>{});
    std::vector<std::string> words;
    for (int slot = 1; slot <= 8; ++slot) words.emplace_back(game::CitySlot::Word(slot));
    int slots[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const std::string& word = drive[static_cast<std::size_t>(i)];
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
    if (slots[0] == slots[1]) {
      std::fprintf(stderr, "bussim: --drive wants two different cities (the map offers no trip from a city to itself); got '%s' and '%s'\n",
                   drive[0].c_str(), drive[1].c_str());
      return {std::nullopt, 2};
    }
    drive = {std::string(game::CitySlot::Word(slots[0])), std::string(game::CitySlot::Word(slots[1]))};
    options.drive = std::pair{drive[0], drive[1]};
    options.scene = "Menu";  // the route is picked on the menu's map
  }
  // Flags that only shape a drive do nothing without one: say so rather than ignore them.
  const std::pair<const CLI::Option*, const char*> drive_only[] = {{autopilot, "--autopilot"}, {camera, "--camera follow"}};
  for (const auto& [option, example] : drive_only) {
    if (option->count() > 0 && drive.empty()) {
      std::fprintf(stderr, "bussim: %s works only with a drive: add --drive ORIGIN DEST, such as --drive Satu Dua %s\n",
                   option->get_name().c_str(), example);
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
  if (!script.empty()) {
    auto read = game::LoadInputScript(script);
    if (const auto* wrong = std::get_if<game::ScriptError>(&read)) {
      if (wrong->line > 0) std::fprintf(stderr, "bussim: %s:%d: %s\n", script.c_str(), wrong->line, wrong->what.c_str());
      else std::fprintf(stderr, "bussim: %s: %s\n", script.c_str(), wrong->what.c_str());
      return {std::nullopt, 2};
    }
    options.script = std::make_shared<const game::InputScript>(std::move(std::get<game::InputScript>(read)));
  }
  platform::Log::ParseLevel(log_level, options.logLevel);
  return {std::move(options), 0};
}

}  // namespace app
