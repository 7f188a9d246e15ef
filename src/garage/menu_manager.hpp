#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/ad_handle.hpp"
#include "drive/ad_service.hpp"
#include "drive/rewarded_ad_link.hpp"
#include "platform/engine/async_operation.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/confirm_panel.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

class GDPR;

/// The menu scene's controller, on the object tagged "GameController" in "Menu": the showroom
/// (one vehicle on the stand, browsed, bought and selected), the settings panels, the switching
/// between the menu's screens, the outside links, the money display and the loading of the
/// drive. Everything it decides reaches the drive through the profile store.
class MenuManager : public platform::Behaviour {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;
  using GameObject = platform::GameObject;

  // Ads (none while the scene has no ad service).
  std::shared_ptr<AdService> ads;
  std::shared_ptr<AdHandle> interstitial;
  std::shared_ptr<AdHandle> rewardedAd;

  Ref<GameObject> PanelControl;
  Ref<GameObject> PanelGraphic;
  Ref<GameObject> PanelTraffic;
  Ref<GameObject> CanvasGarage;
  Ref<GameObject> CanvasCustom;
  Ref<GameObject> CanvasMap;
  Ref<GameObject> CanvasLoading;
  Ref<platform::ui::Text> Uang;
  Ref<platform::ui::Text> Judul;
  Ref<GameObject> Play;
  Ref<GameObject> Buy;
  Ref<GameObject> Shop;
  Ref<GameObject> WarningConnection;
  /// Shown when an outside page could not be handed to the browser.
  Ref<GameObject> WarningBrowser;
  Ref<platform::ui::Text> vehicleNameText;
  Ref<platform::ui::Text> vehiclePriceText;
  Ref<platform::ui::Image> screenFade;
  Ref<platform::ui::Image> loadingBar;
  /// The showroom stand: where the vehicle on show stands.
  Ref<platform::Transform> RespawnPoint;
  /// Index of the vehicle on the stand.
  int ID = 0;
  std::vector<std::string> vehicleNames;
  /// Price per vehicle index.
  std::vector<int> Values;
  /// One template per vehicle index, each tagged "Player".
  std::vector<platform::Template> vehicles;
  Ref<platform::ui::Text> LiveryText;
  int LiveryNumber = 0;
  // Liveries. Per vehicle index: the body, glass and rim materials every copy of the vehicle
  // wears (in the showroom and the drive alike), and its factory livery.
  std::vector<std::shared_ptr<platform::Material>> vehicleMaterial;
  std::vector<std::shared_ptr<platform::Material>> kacaMaterial;
  std::vector<std::shared_ptr<platform::Material>> vehicleRims;
  std::vector<std::shared_ptr<platform::Texture>> vehicleLivery;
  /// Offers the previewed livery for money or for a rewarded ad.
  Ref<GameObject> LiveryShop;
  /// Says on screen why an own picture could not be used.
  Ref<platform::ui::Text> LiveryMessage;
  /// The resource path last previewed.
  std::string sapi;
  /// The rim paint's colour picker.
  Ref<platform::ui::ColorPicker> picker;
  /// Opens the gallery for one picture, then calls back with its path (nothing when cancelled).
  std::function<void(std::function<void(std::optional<std::string>)>)> pickPicture;
  bool RewardedMoney = false;
  bool RewardedLivery = false;
  // Daily gift.
  Ref<GameObject> giftButton;
  Ref<GameObject> giftPanel;
  /// Shown instead of the shop when no gifts are left.
  Ref<GameObject> warningPanel;
  Ref<platform::ui::Text> giftNumber;
  /// Gifts left (0..2); with none left a refused purchase shows `warningPanel` instead of `Shop`,
  /// and `getSecondsLeft` counts down to the next gifts.
  int counter = 2;
  /// Shows the gift countdown, "mm:ss".
  Ref<platform::ui::Text> tampilJam;
  /// The consent panel, asked to show itself at the menu start.
  Ref<GDPR> gDPR;
  /// The game's name as the store lists it; the title shows it in upper case.
  std::string productName;
  /// Asks before the reset and before quitting.
  Ref<platform::ui::ConfirmPanel> confirmPanel;

  /// Reward of the money offer.
  static constexpr int kFreeMoney = 1000;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Screens.
  void TombolGarage();
  void TombolControl();
  void TombolGraphic();
  void TombolTraffic();
  void TombolCustom();
  void TombolMap();
  /// The loading screen (after the interstitial, when one has loaded).
  void TombolLoading();

  // Settings: each writes one profile string.
  void KontrolTombol();
  void KontrolTilt();
  void KontrolSetir();
  /// Stores the graphics level name `Kualitas` under "Graphic".
  void PilihGraphic(const std::string& Kualitas);
  void TrafficLow();
  void TrafficMedium();
  void TrafficHigh();

  // Showroom.
  /// The next vehicle (no wrap-around); the stand vehicle is made again even at the end.
  void NextCar();
  /// The previous vehicle (no wrap-around); the stand vehicle is made again even at the start.
  void PrevCar();
  /// Stores the vehicle on the stand as the chosen one and opens the route map.
  void SelectCar();
  /// Buys the vehicle on the stand when the money covers its price; otherwise opens the shop.
  void BuyCar();
  /// Deducts a purchase from the money.
  void TotalBayar(int amount);

  // Money.
  /// Shows the rewarded ad for money when one has loaded; otherwise the connection warning.
  void FreeMoney();
  /// Clears the whole profile back to the starting balance.
  void Hapus();
  /// The reset button: asks first, and only its Reset clears the profile.
  void TombolHapus();
  /// Escape on the showroom: asks first, then ends the game.
  void TombolKeluar();
  /// The livery offer: shows the rewarded ad for the previewed livery when one has loaded;
  /// otherwise the connection warning.
  void AdsLivery();
  /// Grants the pending reward once the rewarded ad has paid out (`amount` and `type` are only logged).
  void HandleUserEarnedReward(double amount, const std::string& type);
  /// A fresh rewarded ad after every showing; a reward it did not pay stays unpaid.
  void HandleRewardedAdClosed();
  /// Lets go of the ads' events, so that none reaches the menu once its scene is gone.
  void OnDestroy() override;
  /// Replaces the interstitial with a new, loading one.
  void RequestInterstitial();
  /// Replaces the rewarded ad with a new, loading one.
  void RequestRewarded();

  // Scene loading.
  /// The loading screen, then the drive scene "Play".
  void TombolPlay();
  /// Loads a scene at once in place of the menu, without the loading screen.
  void GantiScene(const std::string& sceneName);
  /// The loading screen, then the scene `sapi`.
  void GantiScenePlay(const std::string& sapi);
  /// Loads a scene in place of the menu, filling the loading bar until it is done.
  platform::Routine LoadScene(std::string sceneName);
  /// Fades the overlay from opaque to clear at `speed` alpha per second (only when it starts clear).
  platform::Routine ScreenFadeOut(float speed);

  // Outside pages.
  void TombolInstagram();
  void TombolYoutube();
  void TombolWebsite();
  void TombolMore();
  void TombolRate();

  // Liveries.
  static constexpr int kLiveryPrice = 2000;
  /// Stock liveries the garage offers: 1 to 93 (0 stands for the factory livery in the profile).
  static constexpr int kFirstStockLivery = 1;
  static constexpr int kLastStockLivery = 93;
  /// Puts stock livery `nomor` on the vehicle on the stand as a preview.
  void PasangLivery(int nomor);
  /// Buys the previewed livery for kLiveryPrice (more than that must be in hand).
  void BeliLivery();
  /// Back to the factory livery.
  void ResetLivery();
  /// Picks an own picture as the livery.
  void CariGambarBody();
  /// Uses the picture at `path` as the livery of the vehicle on the stand; false (the look kept,
  /// the reason on screen) when it is missing, too large or not a picture.
  bool UsePicture(const std::string& path);
  /// From now on the colour picker paints the rims of the vehicle on the stand (for the run).
  void StartPaint();
  /// Forgets the own pictures read so far (a low-memory warning).
  void ForgetPictures() { pictures_.clear(); }

  // Daily gift.
  /// Opens the gift panel.
  void TombolGift();
  /// Closes the gift panel.
  void TombolCancelGift();
  /// With no gifts left, counts down to the stored end (30 minutes after the first call) and
  /// shows the time left in `tampilJam`; at the end the gifts are back (`counter` = 2).
  void getSecondsLeft();
  /// Seconds between the first countdown call and the gifts' return.
  static constexpr int kGiftWaitSeconds = 30 * 60;

  // Body kits.
  /// Puts the stored kits, camber and height back on the vehicle on the stand (a preview or an
  /// unsaved camber comes off) and closes the kit purchase dialog.
  void ManagemenKit();

  /// Puts the owned livery back on the vehicle on the stand (its own picture, else the stock
  /// livery it owns, else the factory one), and on a vehicle left while previewing.
  void ManagemenLivery();

  /// The vehicle on the stand, if any.
  GameObject* standVehicle() const;
  /// Whether the menu start has run.
  bool started() const { return started_; }

 private:
  void SeedFirstRun();
  void ShowStandVehicle();
  void RefreshShowroom();
  void ShowScreens(int control, int graphic, int traffic, int garage, int custom, int map, int loading);
  /// Puts `texture` on the body and glass of vehicle `vehicle` (nothing for an unknown one).
  void WearLivery(int vehicle, std::shared_ptr<platform::Texture> texture);
  /// The owned look of vehicle `vehicle`: its picture, its stock livery or the factory one.
  void WearOwnedLivery(int vehicle);
  /// Shows a line under the livery tab (empty hides it).
  void SayLivery(const std::string& line);

  std::shared_ptr<platform::AsyncOperation> async;
  // Gift countdown, in seconds since 1970 (an absolute time, so midnight and days between
  // visits do not matter).
  long long targetSec = 0;
  long long nowSec = 0;
  long long diff = 0;
  int Kucing = 0;
  /// Whether the picker already paints the rims.
  bool painting_ = false;
  /// The vehicle wearing a livery it does not own, or -1.
  int previewed_ = -1;
  /// The own picture last read for each vehicle, by path, so that browsing does not read it again.
  std::vector<std::pair<std::string, std::shared_ptr<platform::Texture>>> pictures_;
  bool started_ = false;
  // The pending-reward flags belong to the rewarded ad they were set for.
  RewardedAdLink rewarded_link_{{&RewardedMoney, &RewardedLivery}};
};

}  // namespace game
