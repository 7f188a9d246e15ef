#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/vehicle_doors.hpp"
#include "controls/vehicle_lamp.hpp"
#include "controls/vehicle_wiper.hpp"
#include "drive/ad_handle.hpp"
#include "drive/ad_service.hpp"
#include "drive/autopilot_record.hpp"
#include "drive/lajur_traffic.hpp"
#include "drive/rewarded_ad_link.hpp"
#include "drive/road_centre_line.hpp"
#include "platform/engine/async_operation.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/transform.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "stops/kapal_manager.hpp"
#include "stops/penumpang_manager.hpp"
#include "stops/pickup_manager.hpp"

namespace game {

class SpawnManager;
class PauseMenu;
class FuelSystem;
class FuelManager;
class Transmisi;

/// The controller of one drive, on the object tagged "GameController" in "Play": places the
/// vehicle at the origin city, loads the first tile behind the loading bar, fades in, applies
/// the stored settings, mirrors the vehicle's state into the HUD every frame, streams the
/// tiles, pays on arrival and leads back to the menu.
class GameManager : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;
  using GameObject = platform::GameObject;

  // Ads (none while the scene has no ad service).
  std::shared_ptr<AdService> ads;
  std::shared_ptr<AdHandle> interstitial;
  std::shared_ptr<AdHandle> rewardedAd;
  std::shared_ptr<AdHandle> rewardedInterstitialAd;

  Ref<platform::ui::Text> Origin;
  Ref<platform::ui::Text> Destination;
  Ref<GameObject> Shop;
  Ref<GameObject> WarningConnection;
  /// Shown when an outside page could not be handed to the browser.
  Ref<GameObject> WarningBrowser;
  int TotalGaji = 0;
  Ref<platform::ui::Text> gaji;
  /// The driving camera's CameraFollow, when the scene has a driving camera.
  std::function<void()> cameraControl;
  /// Puts the driving camera straight behind the vehicle in its current view (after a rescue).
  std::function<void()> cameraSnapBehind;
  Ref<platform::ui::Image> loadingBar;
  std::shared_ptr<platform::AsyncOperation> async;
  Ref<GameObject> CanvasLoading;
  Ref<platform::ui::Text> Uang;
  /// Vehicle templates, indexed by the profile int "CarID".
  std::vector<platform::Template> Vehicle;
  Ref<GameObject> player;
  Ref<platform::VehicleController> vehicleController;
  Ref<platform::VehicleAudio> vehicleAudio;
  /// The rigs of lamps, doors and wipers of `player` (empty when the vehicle has none).
  Ref<VehicleLamp> vehicleLamp;
  Ref<VehicleDoors> vehicleDoors;
  Ref<VehicleWiper> vehicleWiper;
  Ref<SpawnManager> spawnManager;
  std::string currentScene;
  std::string nextScene;
  int sensorID = 0;
  Ref<GameObject> PanelTopMenu;
  Ref<GameObject> PanelKontrol;
  Ref<GameObject> PanelFuelLimit;
  Ref<GameObject> PanelFinish;
  Ref<GameObject> PanelLoadingMap;
  Ref<GameObject> ButtonBukaPintu;
  Ref<GameObject> ButtonPickup;
  Ref<GameObject> ButtonKapal;
  Ref<GameObject> ButtonFuel;
  Ref<GameObject> KontrolSetir;
  Ref<GameObject> KontrolTombol;
  Ref<platform::ui::Image> screenFade;
  Ref<platform::ui::CanvasGroup> PanelSembunyi;
  bool isKontrol = false;
  Ref<GameObject> TrafficLow;
  Ref<GameObject> TrafficMedium;
  Ref<GameObject> TrafficHight;
  LajurTraffic lajurTraffic = LajurTraffic::LajurKiri;
  bool Finish = false;
  platform::Template finishObject;
  Ref<GameObject> finishPoint;
  Ref<GameObject> Spawnpoint;
  double posisiX = 0.0;
  Ref<GameObject> Spawn1, Spawn2, Spawn3, Spawn4, Spawn5, Spawn6, Spawn7, Spawn8;
  Ref<platform::Transform> Crane;
  Ref<platform::Transform> Esquina;
  Ref<platform::Transform> Teleport1;
  Ref<platform::Transform> Teleport2;
  Ref<platform::Transform> CinematicParent;
  bool rewardedfuelunlimited = false;
  bool rewardedTeleport = false;
  // Rescues: the road's centre line they put the vehicle back on (set by the scene; empty:
  // the crane point stays where the tile put it), and the rescues of this drive.
  RoadCentreLine roadCentreLine;
  std::vector<RescueEntry> rescues;
  bool rewardedFinish = false;
  // Fuel: the tank (set by the scene), the vehicle's station detector, the station stood in,
  // the refuels of this drive and the money they cost.
  Ref<FuelSystem> fuelSystem;
  Ref<FuelManager> fuelManager;
  Ref<GameObject> Tanda;
  bool FuelPump = false;
  /// The shop panel of a fill-up the money does not cover (`Shop` when not set).
  Ref<GameObject> ShopBBM;
  int refuels = 0;
  int fuelSpent = 0;
  // Pause.
  Ref<PauseMenu> pauseMenu;
  // Cabin: lamps, indicators, strobe, horn, doors and wipers of the player's vehicle.
  platform::Color originalColor{1.0f};
  platform::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Color yellowColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  Ref<platform::ui::Image> IndRetingKiri, IndRetingKanan, IndLampu, IndLampuJauh;
  Ref<GameObject> LampuJauh, LampuNyalaDepan, LampuNyalaBelakang, Reting;
  Ref<platform::MeshRenderer> LampuDepan, LampuBelakang, LampuRetingKiri, LampuRetingKanan, LampuBelakangG,
      LampuRetingKiriG, LampuRetingKananG, StroboLamp, StroboList;
  std::shared_ptr<platform::Material> LampuMati, LampuKuning, LampuPutih, LampuMerah, LampuStroboOff, LampuStroboOn;
  bool isShowing = false;
  /// Main lamps on, as the main-lamp button last set them; read by the release handlers.
  static inline bool LampuOn = false;
  bool isKiri = false, isKanan = false, isHazard = false;
  bool isStrobo = false;
  Ref<platform::Transform> PintuKiri, PintuDouble1, PintuDouble2, PintuKanan, PintuAtas, PintuBawah;
  platform::Quat Rotasi_Pintu_Kiri{1, 0, 0, 0}, Rotasi_Pintu_Double1{1, 0, 0, 0}, Rotasi_Pintu_Double2{1, 0, 0, 0},
      Rotasi_Pintu_Kanan{1, 0, 0, 0}, Rotasi_Pintu_Atas{1, 0, 0, 0}, Rotasi_Pintu_Bawah{1, 0, 0, 0};
  bool kiri = true, kanan = true, atas = true, bawah = true;
  bool rotateKiri = false, rotateKanan = false, rotateAtas = false, rotateBawah = false;
  Ref<GameObject> WiperKiri, WiperKanan, SuaraWiper;
  Ref<platform::Animator> animWiperKiri, animWiperKanan;
  bool isWiper = false;
  // Stops: the vehicle's zone detectors, the objects of the zone it stands in, the ferry's follower.
  Ref<PenumpangManager> penumpangManager;
  Ref<PickupManager> pickupManager;
  Ref<KapalManager> kapalManager;
  Ref<GameObject> Barang, Muatan;  // with Tanda above: the zone marker of the record copied last
  bool Penumpang = false, Pickup = false, KapalMaju = false;
  std::vector<Ref<GameObject>> daftarPenumpang;
  Ref<platform::WaypointMover> waypointMover;
  /// A door in the drive scene that the ferry-door button opens (none in this scene yet).
  Ref<platform::Animator> animPintu;

  /// Rescue price, wage per city slot between origin and destination, arrival bonus factor.
  static constexpr int kRescuePrice = 200;
  static constexpr int kWagePerSlot = 500;
  static constexpr int kFinishBonusFactor = 3;

  /// The wage of a trip between two slot numbers: |origin − destination| × 500.
  static int WageFor(int originID, int destinationID);
  /// The spawn point field of slot 1 … 8 (Spawn1 … Spawn8), or nothing.
  Ref<GameObject> SpawnOf(int slot) const;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Start of the drive and settings.
  /// Applies the stored control mode ("Setir").
  void PilihKemudi();
  /// Applies the stored graphics level ("Graphic").
  void PilihGraphic();
  /// Applies the stored traffic density ("Traffic").
  void PilihTraffic();
  /// Loads the first tile additively (unless loaded), reads its data object and opens the screen.
  platform::Routine LoadSceneAwal(std::string terrain);
  /// Holds the new vehicle still while the first tile loads; released once it is in.
  void HoldUntilFirstTile();
  void ReleaseHeldVehicle();
  /// Overlay alpha from 1 down to 0 at `speed` per second.
  platform::Routine ScreenFadeOut(float speed);
  /// Overlay alpha from 0 up to 1 at `speed` per second.
  platform::Routine ScreenFadeIn(float speed);
  /// Fades to black over a second, then loads "Menu".
  platform::Routine KeSceneAwal();
  /// Back to the menu (the interstitial shows first when loaded).
  void KembaliKemenu();
  /// The home button: asks whether to leave (the wage is lost), then as KembaliKemenu.
  void TombolHome();
  /// Opens the photo-sharing profile in the system browser.
  void TombolInstagram();
  /// Opens the video channel in the system browser.
  void TombolYoutube();
  /// Hides the driving controls, or shows them again.
  void SembunyiKontrol();

  // Tile streaming.
  /// Darkens the screen and shows the next-tile prompt after a second.
  platform::Routine LoadNewMap();
  /// The prompt's button: starts the tile change with the values last copied from the vehicle.
  void TombolNextMap();
  /// Loads `nextScene`, moves the vehicle onto its entry point, unloads `currentScene`. A
  /// `nextScene` without its tile data object is given up: the vehicle stays on `currentScene`.
  platform::Routine LoadSceneSpawn(std::string currentScene, std::string nextScene, int sensorID);

  // Trip outcomes and payments.
  /// Take the wage: pays it once and returns to the menu.
  void TombolFinishNo();
  /// Watch an ad for three times the wage.
  void TombolFinishYes();
  /// Rescue for an ad.
  void TombolTeleport();
  /// Paid rescue: 200 of money, the vehicle to the crane point.
  void teleportPlayerPay();
  /// Grants every pending reward once the rewarded ad has paid out (`amount` and `type` are only logged).
  void HandleUserEarnedReward(double amount = 1.0, const std::string& type = "Reward");

  // Ads.
  /// Replaces the interstitial with a new, loading one.
  void RequestInterstitial();
  /// Replaces the rewarded ad with a new, loading one.
  void RequestRewarded();
  /// Replaces the rewarded interstitial with a new, loading one (one per drive).
  void RequestAndLoadRewardedInterstitialAd();
  /// The closed rewarded ad: its unpaid flags are dropped and a fresh ad is requested.
  void HandleRewardedAdClosed();
  /// Shows the rewarded interstitial of the out-of-fuel offer when it has loaded; else nothing.
  void ShowRewardedInterstitialAd();
  /// The rewarded interstitial paid: unlimited fuel, the controls back, the fuel-limit panel gone.
  void userEarnedRewardCallback();
  /// Lets go of the ads' events, so that none reaches the controller once its scene is gone.
  void OnDestroy() override;

  // Fuel.
  /// The fuel button: fills the tank at the station the vehicle stands in, for 150 − the level.
  void TombolIsiBBM();
  /// Unlimited fuel for a rewarded ad (the connection warning when none is ready).
  void TombolUnlimitedBBM();
  /// What a fill-up costs at a level: 150 − level, never below 0.
  static float RefuelCost(float level);

  // Pause.
  /// Escape in a drive: pauses it and shows the pause panel.
  void TombolPause();

  // Cabin.
  /// Main lamps on / off.
  void TombolLampuUtama();
  /// High beam on, and off again.
  void TombolLampuJauh();
  void TombolLampuJauhMati();
  /// Brake lamps with the brake sound, and their release.
  void TombolLampuRem();
  void TombolLampuRemMati();
  /// Reverse lamp on, and off again.
  void TombolLampuMundur();
  void TombolLampuMundurMati();
  /// Left indicator, right indicator, hazard lights: each switches to itself from any other, or off.
  void TombolLampuKiri();
  void TombolLampuKanan();
  void TombolLampuHazard();
  /// Strobe lamps on / off.
  void TombolLampuStrobo();
  void TombolHorn();
  void TombolSpecialHorn();
  /// Ask the left door group, the right door, the top or the bottom flap to open, or to shut.
  void BukaPintuKiri();
  void BukaPintuKanan();
  void BukaPintuAtas();
  void BukaPintuBawah();
  /// Wipers on / off.
  void TombolWiper();
  /// The blinking dashboard icons of the left, right and both indicators.
  platform::Routine BlinkKiri();
  platform::Routine BlinkKanan();
  platform::Routine BlinkHazard();
  /// Whether the blinking routine of the left (side -1), right (1) or both indicators (0) runs now.
  bool blinking(int side) const;

  // Stops.
  /// Boards the waiting passengers of the stop the passenger detector recorded, while a door of
  /// the vehicle is open: they walk to free seats, the kerb-side door opens, the group rides along.
  void AngkutPenumpang();
  /// Loads the cargo item of the stop the cargo detector recorded onto the anchor, replacing the load.
  void PickupBarang();
  /// Starts the ferry the ferry detector recorded, with the vehicle on board.
  void TombolKapalMaju();
  /// Sinks the ferry zone's marker and opens the scene's door ("Buka" on `animPintu`).
  void TombolPintuKapal();
  /// Whether a passenger door of the vehicle is asked to be open (boarding needs one).
  bool PintuTerbuka() const { return rotateKiri || rotateKanan; }

  /// Whether the arrival wage was paid (it is paid once per arrival).
  bool wagePaid() const { return wage_paid_; }

 private:
  void WriteFadeAlpha(float alpha);
  void ShowInterstitialIfLoaded();
  void MoveVehicleToCrane();
  bool ReadTileData(const std::string& dataObjectName);
  void TeleportOntoEntry(int sensorID);
  void SyncFromVehicle();
  void UpdateFuelStation();
  void SyncStops();
  void StartCabin();
  void UpdateCabin();
  void UpdateDoors();
  void SwitchIndicator(bool left);
  void RestartBlink(platform::RoutineHandle& handle, platform::Routine routine);
  void EndBlink(platform::RoutineHandle& handle, const Ref<platform::ui::Image>& icon);

  // The one blinking routine of each indicator (a switch-on replaces the earlier one).
  platform::RoutineHandle blink_kiri_, blink_kanan_, blink_hazard_;
  // What the brake pedal and the gear asked of the rear lamps last frame.
  bool brake_lamps_ = false;
  bool reverse_lamp_ = false;
  Ref<Transmisi> transmisi_;

  bool wage_paid_ = false;
  bool missing_sensor_detector_logged_ = false;
  bool held_for_first_tile_ = false;

  // The pending-reward flags belong to the rewarded ad they were set for.
  RewardedAdLink rewarded_link_{{&rewardedTeleport, &rewardedfuelunlimited, &rewardedFinish}};
  bool rewarded_interstitial_paid_ = false;
};

}  // namespace game
