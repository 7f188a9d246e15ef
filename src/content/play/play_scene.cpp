/*
 * Builds the objects of a drive in code and gathers them around one GameManager. Sounds, spawn
 * points, finish marker, vehicle templates and traffic setups come first, partly stored in the
 * manager's fields. The HUD, popups, fuel, pause panel, camera rig and GPS builders then take that
 * same manager by reference, so it is the state they share. RegisterPlayScene ties all this to the
 * scene name "Play".
 */
#include "content/play/play_scene.hpp"

#include "ads/network_ad_service.hpp"
#include "content/ambient/day_night_setup.hpp"
#include "content/play/play_camera_rig.hpp"
#include "content/play/play_gps.hpp"
#include "content/play/play_fuel.hpp"
#include "content/play/play_hud.hpp"
#include "content/play/play_pause_ui.hpp"
#include "content/play/play_popups.hpp"
#include "content/play/play_vehicle_sound.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_skeleton.hpp"
#include "content/ui_sounds.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "content/traffic/traffic_cars.hpp"
#include "controls/snd_player.hpp"
#include "drive/game_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_world.hpp"

namespace content {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vec3;

// The arrival marker: a trigger volume across the road at the destination's spawn point.
platform::Template FinishTemplate() {
  // The template carries a function, so the marker comes into being when that function is run. The
  // box is 8 high around a centre at 3, so it spans -1 to 7. Spawn points lie 1 above the road,
  // which puts its lower face on the road surface there.
  return platform::Template{"Finish", [](Engine& engine) {
                              GameObject* marker = engine.CreateGameObject("Finish");
                              marker->SetTag("Finish");
                              marker->SetLayer(platform::kZoneLayer);
                              auto* box = marker->AddComponent<platform::BoxCollider>();
                              box->SetSize(Vec3(16.0f, 8.0f, 4.0f));
                              box->SetCenter(Vec3(0.0f, 3.0f, 0.0f));
                              box->SetIsTrigger(true);
                              return marker;
                            }};
}

void BuildPlayObjects(Engine& engine) {
  GameObject* sounds = engine.CreateGameObject("SndPlayer");
  sounds->AddComponent<platform::AudioSource>();
  auto* snd = sounds->AddComponent<game::SndPlayer>();
  snd->engineStartClip = EngineStartClip(engine);
  snd->clickClip = ClickClip(engine);
  snd->beepClip = BeepClip(engine);

  GameObject* controller = engine.CreateGameObject("GameManager");
  controller->SetTag("GameController");
  auto* gm = controller->AddComponent<game::GameManager>();
  gm->ads = game::NetworkAdService::Installed();

  GameObject* spawns = engine.CreateGameObject("SpawnPoints");
  // The order of this table decides which field gets which point: slot N fills entry N - 1, so
  // slot 3 goes to Spawn3.
  platform::Ref<GameObject>* fields[8] = {&gm->Spawn1, &gm->Spawn2, &gm->Spawn3, &gm->Spawn4,
                                          &gm->Spawn5, &gm->Spawn6, &gm->Spawn7, &gm->Spawn8};
  for (int slot = 1; slot <= 8; ++slot) {
    GameObject* point = engine.CreateGameObject("Spawn" + std::to_string(slot), &spawns->transform());
    point->transform().SetPositionAndRotation(SpawnPointFor(slot), platform::math::Euler(0.0f, 90.0f, 0.0f));
    *fields[slot - 1] = point;
  }
  // A drive whose stored route is not a slot word starts and ends in the first two cities.
  gm->Spawnpoint = gm->Spawn1;
  gm->finishPoint = gm->Spawn2;
  gm->finishObject = FinishTemplate();
  // Each template is wrapped so that its sounds are fitted when a vehicle is made from it.
  gm->Vehicle = WithVehicleSound(VehicleTemplates());
  gm->lajurTraffic = game::LajurTraffic::LajurKiri;
  gm->roadCentreLine = RoadCentreAt;

  GameObject* traffic = engine.CreateGameObject("Traffic");
  for (const char* name : {"TrafficLow", "TrafficMedium", "TrafficHight"}) {
    GameObject* setup = engine.CreateGameObject(name, &traffic->transform());
    // All three setups start inactive; the manager's fields below keep hold of them.
    setup->SetActive(false);
    // The string_view compares the text, not the pointer. The last branch takes whatever name is
    // left, so a fourth name in the list would overwrite TrafficHight.
    if (std::string_view(name) == "TrafficLow") gm->TrafficLow = setup;
    else if (std::string_view(name) == "TrafficMedium") gm->TrafficMedium = setup;
    else gm->TrafficHight = setup;
  }

  BuildTrafficPools(engine);

  BuildDayNight(engine);

  BuildPlayHud(engine, *gm);
  BuildPlayPopups(engine, *gm);
  BuildPlayFuel(engine, *gm);
  BuildPausePanel(engine, *gm);
  BuildPlayCameraRig(engine, *gm);
  BuildPlayGps(engine, *gm);
}

}  // namespace

void BuildPlayScene(Engine& engine) { BuildPlayObjects(engine); }

Vec3 SpawnPointFor(int slot) {
  // Slots are 2000 apart along x, starting half a step in: slot 1 gives 1000, slot 2 gives 3000
  // and slot 8 gives 15000. The slot is not range-checked, so 0 would give -1000.
  return Vec3(static_cast<float>(slot - 1) * 2000.0f + 1000.0f, kRoadHeight + 1.0f, kRoadZ + 2.0f);
}

void RegisterPlayScene(Engine& engine) {
  engine.scenes().Register("Play", platform::BuildAtOnce([](platform::SceneBuild& build) { BuildPlayScene(build.engine()); }));
  RegisterTileSkeletons(engine);
}

}  // namespace content
