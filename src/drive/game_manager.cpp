/*
 * Runs the start of a drive, its per-frame HUD upkeep and the way back to the menu. Awake turns
 * the stored origin and destination into spawn points, starts the first tile's load and creates
 * the vehicle; Start computes the wage and gathers the vehicle's components. LoadSceneAwal runs
 * across frames and shares `async`, `posisiX` and the hold flag with Awake, so the load is started
 * before the vehicle is held. Update then copies the vehicle's detector and audio state into the
 * controller and its panels.
 */
#include "drive/game_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "controls/fuel_manager.hpp"
#include "controls/game_input.hpp"
#include "controls/snd_player.hpp"
#include "drive/outside_links.hpp"
#include "drive/pause_menu.hpp"
#include "drive/city_slot.hpp"
#include "drive/keuangan.hpp"
#include "drive/number_format.hpp"
#include "drive/spawn_manager.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

int GameManager::WageFor(int originID, int destinationID) {
  // Ids outside 1 … 8 are used unchanged; the product saturates rather than overflowing.
  const std::int64_t slots = std::llabs(static_cast<std::int64_t>(originID) - destinationID);
  // Slots 2 and 7 lie five apart and pay 2500; equal slots pay 0. The 64-bit product cannot
  // overflow for int ids.
  const std::int64_t wage = slots * kWagePerSlot;
  return static_cast<int>(std::min<std::int64_t>(wage, std::numeric_limits<int>::max()));
}

platform::Ref<platform::GameObject> GameManager::SpawnOf(int slot) const {
  switch (slot) {
    case 1: return Spawn1;
    case 2: return Spawn2;
    case 3: return Spawn3;
    case 4: return Spawn4;
    case 5: return Spawn5;
    case 6: return Spawn6;
    case 7: return Spawn7;
    case 8: return Spawn8;
    default: return nullptr;
  }
}

void GameManager::Awake() {
  if (CanvasLoading) CanvasLoading->SetActive(true);
  RegisterOperation("ShowRewardedInterstitialAd", [this] { ShowRewardedInterstitialAd(); });

  if (ads) {
    ads->Initialize();
    RequestInterstitial();
    RequestRewarded();
    RequestAndLoadRewardedInterstitialAd();
  }

  // The defaults are written back, so a first drive goes from slot 1 to slot 2 and the word
  // lookups below find a slot.
  if (!PlayerPrefs::HasKey("Origin")) PlayerPrefs::SetString("Origin", "Satu");
  if (!PlayerPrefs::HasKey("Destination")) PlayerPrefs::SetString("Destination", "Dua");

  // "Satu" gives slot 1, hence the name under "Kota1" and the point Spawn1. An unknown word leaves
  // the label and Spawnpoint as they were.
  if (const std::optional<int> slot = CitySlot::FromWord(PlayerPrefs::GetString("Origin"))) {
    if (Origin) Origin->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(*slot));
    Spawnpoint = SpawnOf(*slot);
  }

  const float spawn_x = Spawnpoint ? Spawnpoint->transform().position().x : 0.0f;
  posisiX = TileName::FirstTile(spawn_x);
  // Started before the vehicle is created because HoldUntilFirstTile reads the `async` this
  // routine sets.
  StartRoutine(LoadSceneAwal(TileName::OfNumber(posisiX)));

  if (const std::optional<int> slot = CitySlot::FromWord(PlayerPrefs::GetString("Destination"))) {
    if (Destination) Destination->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(*slot));
    finishPoint = SpawnOf(*slot);
  }

  if (finishObject && finishPoint) {
    engine().Instantiate(finishObject, finishPoint->transform().position(), finishPoint->transform().rotation());
  }

  // An object already tagged "Player" keeps a second vehicle from being created.
  if (!engine().FindWithTag("Player")) {
    const int car = PlayerPrefs::GetInt("CarID", 0);
    std::size_t index = static_cast<std::size_t>(car);
    // A negative CarID wraps to a huge index in the cast, so the sign is tested as well. With an
    // empty list even index 0 fails the check below, and the error is logged.
    if (car < 0 || index >= Vehicle.size()) {
      platform::Log::Warning("CarID {} is not in the vehicle list; using vehicle 0", car);
      index = 0;
    }
    if (index < Vehicle.size() && Vehicle[index] && Spawnpoint) {
      player = engine().Instantiate(Vehicle[index], Spawnpoint->transform().position(), Spawnpoint->transform().rotation());
      HoldUntilFirstTile();
    } else {
      platform::Log::Error("The drive has no vehicle template or spawn point to start from");
    }
  }

  engine().time().targetFrameRate = 60;

  PilihKemudi();
  PilihGraphic();
  PilihTraffic();
}

void GameManager::Start() {
  // The wage comes from the integer ids, not from the words Awake reads; with both ids missing it
  // is 0.
  TotalGaji = WageFor(PlayerPrefs::GetInt("OriginID", 0), PlayerPrefs::GetInt("DestinationID", 0));
  if (gaji) gaji->text = std::to_string(TotalGaji);

  // At speed 0.5 the overlay takes two seconds to clear.
  StartRoutine(ScreenFadeOut(0.5f));

  // The rigs of lamps, doors and wipers and the zone detectors are looked up here as the
  // vehicle gains them; a vehicle without one leaves its field empty.
  if (player) {
    vehicleController = player->GetComponent<platform::VehicleController>();
    vehicleAudio = player->GetComponent<platform::VehicleAudio>();
    vehicleLamp = player->GetComponent<VehicleLamp>();
    vehicleDoors = player->GetComponent<VehicleDoors>();
    vehicleWiper = player->GetComponent<VehicleWiper>();
    kapalManager = player->GetComponent<KapalManager>();
    penumpangManager = player->GetComponent<PenumpangManager>();
    pickupManager = player->GetComponent<PickupManager>();
    spawnManager = player->GetComponent<SpawnManager>();
    fuelManager = player->GetComponent<FuelManager>();
  }
  StartCabin();
}

void GameManager::Update() {
  SyncFromVehicle();
  UpdateCabin();
  UpdateFuelStation();
  SyncStops();

  Keuangan::LoadCurrency();
  if (Uang) Uang->text = FormatN0(Keuangan::currency);

  if (platform::VehicleAudio* audio = vehicleAudio.get()) {
    Finish = audio->Finish;
    // Repeated every frame while Finish holds, so input set in between is cleared again and the
    // vehicle gets none behind the arrival panel.
    if (Finish) {
      if (PanelKontrol) PanelKontrol->SetActive(false);
      if (PanelFinish) PanelFinish->SetActive(true);
      if (PanelTopMenu) PanelTopMenu->SetActive(false);
      GameInput::ZeroAll();
    }
  }
}

void GameManager::SyncFromVehicle() {
  const SpawnManager* detector = spawnManager.get();
  // Without a detector the scene names and sensor number keep their last values.
  if (!detector) {
    // The tile-sensor detector is required on the vehicle: say so once, drive on without it.
    if (!missing_sensor_detector_logged_) {
      platform::Log::Error("The player's vehicle has no SpawnManager; tile changes cannot happen");
      missing_sensor_detector_logged_ = true;
    }
    return;
  }
  currentScene = detector->currentScene;
  nextScene = detector->nextScene;
  sensorID = detector->sensorID;
}

void GameManager::PilihKemudi() {
  const std::string mode = PlayerPrefs::GetString("Setir");
  bool setir = false;
  bool tombol = false;
  // No stored mode counts as "Setir". "Tilt" passes through with both flags false and hides both
  // control sets, while an unknown mode returns before either is touched.
  if (mode.empty() || mode == "Setir") {
    setir = true;
  } else if (mode == "Tombol") {
    tombol = true;
  } else if (mode != "Tilt") {
    return;
  }
  if (KontrolSetir) KontrolSetir->SetActive(setir);
  if (KontrolTombol) KontrolTombol->SetActive(tombol);
}

void GameManager::PilihGraphic() {
  const std::string level = PlayerPrefs::GetString("Graphic");
  if (level.empty()) {
    engine().SetQualityLevel(2);
    return;
  }
  // The stored name's position in kQualityNames is the level number, so reordering that list
  // changes what a saved setting means. An unknown name leaves the level alone.
  for (std::size_t i = 0; i < platform::kQualityNames.size(); ++i) {
    if (platform::kQualityNames[i] == level) {
      engine().SetQualityLevel(static_cast<int>(i));
      return;
    }
  }
}

void GameManager::PilihTraffic() {
  const std::string density = PlayerPrefs::GetString("Traffic");
  GameObject* chosen = nullptr;
  if (density == "Low") {
    chosen = TrafficLow.get();
  } else if (density == "Medium" || density.empty()) {
    chosen = TrafficMedium.get();
  } else if (density == "High") {
    chosen = TrafficHight.get();
  }
  // Only switches a group on; the other groups keep their state, and an unknown density activates
  // none.
  if (chosen) chosen->SetActive(true);
}

platform::Routine GameManager::LoadSceneAwal(std::string terrain) {
  const platform::Scene* loaded = engine().scenes().GetSceneByName(terrain);
  // A tile that is already loaded skips the wait and goes straight to the release and the data.
  if (!loaded || !loaded->isLoaded()) {
    async = engine().scenes().LoadAsync(terrain, platform::LoadSceneMode::Additive);
    while (!async->isDone()) {
      if (loadingBar) loadingBar->SetFillAmount(async->progress());
      co_await platform::NextFrame{};
    }
  }
  // Comes before the tile data is read and does not depend on it, so a tile with a missing data
  // object still frees the vehicle.
  ReleaseHeldVehicle();
  ReadTileData(TileName::DataObject(TileName::OfNumber(posisiX)));
  if (loadingBar) loadingBar->SetFillAmount(0.0f);
  if (CanvasLoading) CanvasLoading->SetActive(false);
  StartRoutine(ScreenFadeOut(0.5f));
}

// The ground under the spawn point comes with the first tile, built over several frames. Until
// it is in, the vehicle hangs where it was put: on a slow machine those frames are long, and a
// vehicle left to fall would be below the road before the road was there.
void GameManager::HoldUntilFirstTile() {
  platform::GameObject* vehicle = player.get();
  auto* body = vehicle ? vehicle->GetComponent<platform::RigidBody>() : nullptr;
  // A body that is already kinematic is left out, since the release would otherwise make it
  // dynamic. With no load running there would be nothing to wait for.
  if (!body || body->isKinematic() || !async || async->isDone()) return;
  body->SetIsKinematic(true);
  held_for_first_tile_ = true;
}

void GameManager::ReleaseHeldVehicle() {
  // Only a hold made by HoldUntilFirstTile is undone; clearing the flag makes a second call do
  // nothing.
  if (!held_for_first_tile_) return;
  held_for_first_tile_ = false;
  platform::GameObject* vehicle = player.get();
  if (auto* body = vehicle ? vehicle->GetComponent<platform::RigidBody>() : nullptr) body->SetIsKinematic(false);
}

bool GameManager::ReadTileData(const std::string& dataObjectName) {
  GameObject* data = engine().Find(dataObjectName);
  // Checked before any field is assigned, so a failure leaves all five references as they were
  // rather than half replaced.
  if (!data || data->transform().childCount() < 4) {
    platform::Log::Error("Tile data object '{}' is missing or has fewer than four children", dataObjectName);
    return false;
  }
  platform::Transform& t = data->transform();
  Esquina = &t;
  // The children are told apart by position alone, so their order in the tile's data object must
  // stay crane, two teleports, cinematic parent.
  Crane = t.GetChild(0);
  Teleport1 = t.GetChild(1);
  Teleport2 = t.GetChild(2);
  CinematicParent = t.GetChild(3);
  return true;
}

void GameManager::WriteFadeAlpha(float alpha) {
  if (!screenFade) return;
  // Only alpha changes; the overlay keeps its authored colour.
  platform::Color color = screenFade->color;
  color.a = alpha;
  screenFade->color = color;
}

platform::Routine GameManager::ScreenFadeOut(float speed) {
  float alpha = 1.0f;
  WriteFadeAlpha(alpha);
  while (alpha > 0.0f) {
    // Scaled by frame time, so the length does not depend on the frame rate: at speed 0.5 and 60
    // frames per second each step is 1/120.
    alpha -= engine().time().deltaTime * speed;
    WriteFadeAlpha(alpha);
    co_await platform::NextFrame{};
  }
}

platform::Routine GameManager::ScreenFadeIn(float speed) {
  float alpha = 0.0f;
  WriteFadeAlpha(alpha);
  while (alpha < 1.0f) {
    alpha += engine().time().deltaTime * speed;
    WriteFadeAlpha(alpha);
    co_await platform::NextFrame{};
  }
}

platform::Routine GameManager::KeSceneAwal() {
  StartRoutine(ScreenFadeIn(1.0f));
  // Matches the fade, which needs 1 / 1.0 = one second; a change to one needs the same change to
  // the other, or the menu load starts before the screen is dark.
  co_await platform::Seconds{1.0};
  engine().scenes().LoadAsync("Menu");
}

void GameManager::KembaliKemenu() {
  ShowInterstitialIfLoaded();
  StartRoutine(KeSceneAwal());
}

void GameManager::TombolHome() {
  // One touch on Home must not throw the drive away: ask first, Stay being the answer at hand.
  platform::ui::ConfirmPanel* ask = pauseMenu ? pauseMenu->confirmPanel.get() : nullptr;
  // Without a pause menu or its confirm panel the button leaves at once, so Home still works.
  if (!ask) {
    KembaliKemenu();
    return;
  }
  SndPlayer::playClick();
  // The answer comes in a later call, so the callback holds a Ref and tests it instead of relying
  // on a bare `this`.
  const Ref<GameManager> self = this;
  ask->Ask("Leave this drive? The wage is lost.", "Leave", [self] {
    if (self) self->KembaliKemenu();
  }, "Stay");
}

void GameManager::TombolInstagram() { OutsideLinks::Open(OutsideLinks::Current().photos, WarningBrowser.get()); }

void GameManager::TombolYoutube() { OutsideLinks::Open(OutsideLinks::Current().videos, WarningBrowser.get()); }

void GameManager::SembunyiKontrol() {
  const bool was = isKontrol;
  isKontrol = !isKontrol;
  // Alpha is shifted, not set: from 1 the first press gives 0 and the next brings back 1.
  // isKontrol is true while the controls are hidden.
  if (PanelSembunyi) PanelSembunyi->SetAlpha(PanelSembunyi->alpha() + (was ? 1.0f : -1.0f));
  SndPlayer::playClick();
}

void GameManager::ShowInterstitialIfLoaded() {
  // An ad that is absent or still loading is passed over, so the way to the menu never waits for
  // one.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

}  // namespace game
