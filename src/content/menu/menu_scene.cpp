#include "content/menu/menu_scene.hpp"

#include "ads/network_ad_service.hpp"
#include "content/ads/app_open_ui.hpp"
#include "content/confirm_panel_ui.hpp"
#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/ui_sounds.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "content/vehicles/vehicle_template.hpp"
#include "controls/snd_player.hpp"
#include "garage/camera_menu.hpp"
#include "garage/menu_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/input/focus_navigator.hpp"
#include "platform/ui/event_system.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec3;

// The game's name as the store lists it.
constexpr const char* kProductName = "Bus Simulator";

void BuildMenuScene(platform::Engine& engine) {
  GameObject* sounds = engine.CreateGameObject("SndPlayer");
  sounds->AddComponent<platform::AudioSource>();
  // No engine start in the showroom: the menu has only the button sounds.
  auto* snd = sounds->AddComponent<game::SndPlayer>();
  snd->clickClip = ClickClip(engine);
  snd->beepClip = BeepClip(engine);

  GameObject* controller = engine.CreateGameObject("MenuManager");
  controller->SetTag("GameController");
  auto* menu = controller->AddComponent<game::MenuManager>();
  menu->ads = game::NetworkAdService::Installed();
  menu->productName = kProductName;
  // A vehicle's number is its place in the list: "CarID" and the body-kit, camber and livery keys use it.
  int carID = 0;
  for (VehicleEntry& entry : VehicleList()) {
    menu->vehicleNames.push_back(entry.name);
    menu->Values.push_back(entry.price);
    const VehicleMaterials materials = MaterialsOf(engine, entry.look, entry.preset, carID);
    menu->vehicleMaterial.push_back(materials.body);
    menu->kacaMaterial.push_back(materials.glass);
    menu->vehicleRims.push_back(materials.rims);
    menu->vehicleLivery.push_back(materials.factoryLivery);
    menu->vehicles.push_back(MakeVehicleTemplate(std::move(entry.look), entry.preset, carID++));
  }

  platform::Transform& stand = BuildShowroom(engine);
  menu->RespawnPoint = &stand;
  GameObject* centre = engine.CreateGameObject("CameraTarget", &stand);
  centre->transform().SetLocalPosition(Vec3(0.0f, 1.6f, 0.0f));

  GameObject* events = engine.CreateGameObject("EventSystem");
  events->AddComponent<platform::ui::EventSystem>();
  events->AddComponent<platform::ui::FocusNavigator>();

  // The camera looks at the vehicle's front from its left, a little from above.
  GameObject* eye = engine.CreateGameObject("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetRotation(platform::math::Euler(9.0f, 215.0f, 0.0f));
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = 50.0f;
  camera->clearFlags = platform::CameraClear::SolidColor;
  camera->backgroundColor = platform::Color(0.05f, 0.06f, 0.09f, 1.0f);
  auto* orbit = eye->AddComponent<game::CameraMenu>();
  orbit->target = &centre->transform();
  orbit->distance = 14.0f;
  orbit->distanceMin = 8.0f;
  orbit->distanceMax = 22.0f;
  orbit->AutoRotate = true;

  BuildGarageScreen(engine, *menu);
  BuildSettingsPanels(engine, *menu);
  BuildCustomScreen(engine, *menu);
  BuildMapScreen(engine, *menu);
  BuildOfferPanels(engine, *menu);
  BuildGiftPanels(engine, *menu);
  BuildPrivacyPanel(engine, *menu);
  BuildLoadingScreen(engine, *menu);
  // Over the popups, under the loading screen.
  menu->confirmPanel = BuildConfirmPanel(engine, MenuCanvas(engine, "CanvasKonfirmasi", 8));
  // The launch's splash and its app-open ad come with the ads.
  if (menu->ads) BuildAppOpenSplash(engine, kProductName);
}

}  // namespace

void RegisterMenuScene(platform::Engine& engine) {
  engine.scenes().Register("Menu", platform::BuildAtOnce([](platform::SceneBuild& build) { BuildMenuScene(build.engine()); }));
}

}  // namespace content
