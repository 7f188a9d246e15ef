// The asset JSON files players edit: every reader of one gets the same bytes (vehicle list and
// presets, cities, outside links, ads, input bindings and their help, steering, the verge).
#include "ads/config.hpp"
#include "content/tiles/tile_verge.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "controls/controls_help.hpp"
#include "controls/steering_ramp.hpp"
#include "drive/city_names.hpp"
#include "drive/outside_links.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/input/input_bindings.hpp"
#include "platform/kits/vehicle_tuning.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  content::ParseVehicleList(text, "list.json");
  if (const auto tuning = platform::ParseVehicleTuning(text, "bus")) tuning->TorqueAt(1500.0f);
  game::CityNames::Parse(text, "cities.json");
  game::OutsideLinks::Parse(text, "links.json");
  game::Config::Parse(text, "ads.json");
  if (const auto bindings = platform::InputBindings::Parse(text, "bindings.json")) {
    for (const auto& [name, names] : bindings->joystickButtons) {
      if (const auto button = platform::JoystickButton::Parse(name)) button->ButtonName();
    }
  }
  game::ControlsHelpText(text);
  game::SteeringRamp ramp(game::SteeringRamp::Parse(text, "steering.json"));
  ramp.Step(1.0f, 0.1f, 10.0f);
  content::TileVergeLayout::Parse(text, "verge.json");
  return 0;
}
