/*
 * Drives the garage's customisation screen through its own buttons and sliders and checks what the
 * vehicle then wears. A case sets money and stored choices in PlayerPrefs, opens the menu, opens a
 * tab, selects or slides something, and buys or saves it. The results are read back from the
 * prefs, from which panels show, and from the nodes of the vehicle tagged "Player". Prefs must be
 * written before the menu opens for the cases that check what is put on at the start. Several
 * cases go on into the drive, to separate what was bought or saved from what was only previewed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "garage/body_kit.hpp"
#include "garage/camber_manager.hpp"
#include "garage/custom_car.hpp"
#include "garage/kit_selection.hpp"
#include "garage/t_money.hpp"
#include "garage/t_shop.hpp"
#include "garage/vehicle_camber.hpp"
#include "menu_fixture.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/ui/slider.hpp"

namespace {

using garage_testing::MenuScene;
using platform::GameObject;
using platform::PlayerPrefs;

// The garage's prices of the parts the cases buy.
constexpr int kWingPrice = 3000;
constexpr int kPushGuardPrice = 2500;

// Adds to the menu scene a log sink that collects warnings, and helpers that look objects up
// afresh at each call, because a change of vehicle, screen or scene can replace what an earlier
// reference pointed to.
class BodyKit : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    sink_ = platform::Log::AddSink([this](const platform::LogEntry& e) {
      if (e.level == platform::LogLevel::Warning) warnings_.push_back(e.text);
    });
  }
  void TearDown() override {
    // The sink writes into warnings_ through this, so it must be gone before the fixture is.
    platform::Log::RemoveSink(sink_);
    MenuScene::TearDown();
  }

  // The menu with that money, on the customisation screen.
  void OpenWith(int money) {
    PlayerPrefs::SetInt("Currency", money);
    OpenMenu();
    menu().TombolCustom();
    Step();
  }
  game::CustomCar& tabs() { return *engine.FindObjectOfType<game::CustomCar>(true); }
  game::T_Shop& shop() { return *engine.FindObjectOfType<game::T_Shop>(true); }
  // Presses the given tab button and lets a frame pass before finding the tab's component. Call it
  // again after leaving the screen, as the preview case does, and do not keep the old reference.
  template <typename T>
  T& Tab(void (game::CustomCar::*open)()) {
    (tabs().*open)();
    Step();
    return *engine.FindObjectOfType<T>();
  }
  // Whether item `n` of a category shows on the vehicle now tagged "Player".
  bool Fitted(const char* category, int n) {
    GameObject* vehicle = engine.FindWithTag("Player");
    // Item 2 of "Spoiler" is the node "AirSus/Spoiler 2". A missing vehicle or node counts as not
    // fitted, so a false result alone does not prove that the part exists.
    platform::Transform* part = vehicle ? vehicle->transform().Find("AirSus/" + std::string(category) + " " + std::to_string(n)) : nullptr;
    return part && part->gameObject().activeSelf();
  }
  game::VehicleCamber& Camber() { return *engine.FindWithTag("Player")->GetComponent<game::VehicleCamber>(); }
  void EnterDrive() {
    menu().TombolPlay();
    // Loading spreads over frames, so up to 900 are allowed. A failed ASSERT here ends this helper
    // but not the test that called it.
    for (int i = 0; i < 900 && !Loaded("Play"); ++i) Step();
    ASSERT_TRUE(Loaded("Play"));
    Step(5);
  }
  bool Warned(const std::string& part) const {
    for (const std::string& w : warnings_) {
      if (w.find(part) != std::string::npos) return true;
    }
    return false;
  }

  int sink_ = 0;
  std::vector<std::string> warnings_;
};

// The tilt of a wheel node about its local z axis, in degrees.
float TiltOf(const platform::Ref<platform::Transform>& wheel) {
  // A turn by angle a about z takes the up vector to (-sin a, cos a), so the negated atan2 gives a
  // back. At 5 degrees, up is about (-0.087, 0.996) and the result is 5; 57.29578 turns radians
  // into degrees.
  const platform::Vec3 up = platform::math::Rotate(wheel->localRotation(), platform::Vec3(0.0f, 1.0f, 0.0f));
  return -std::atan2(up.x, up.y) * 57.29578f;
}

TEST_F(BodyKit, EveryVehicleCarriesItsPartsAndShowsTheStoredOneOfEachCategory) {
  PlayerPrefs::SetInt("2RimsID", 3);
  PlayerPrefs::SetInt("Currency", 0);
  OpenMenu();
  for (int id = 0; id < static_cast<int>(menu().vehicles.size()); ++id) {
    SCOPED_TRACE(id);
    menu().ID = id;
    // ID is written directly, so these two calls take the menu through its own change of vehicle
    // before the tagged one is examined.
    menu().PrevCar();
    menu().NextCar();
    Step();
    GameObject* vehicle = engine.FindWithTag("Player");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GetComponent<game::T_FrontBumper>()->ItemCount(), 3);
    EXPECT_EQ(vehicle->GetComponent<game::T_RearBumper>()->ItemCount(), 3);
    EXPECT_EQ(vehicle->GetComponent<game::T_SideSkirt>()->ItemCount(), 3);
    EXPECT_EQ(vehicle->GetComponent<game::T_Spoiler>()->ItemCount(), 3);
    const auto* rings = vehicle->GetComponent<game::T_Rings>();
    EXPECT_EQ(rings->ItemCount(), 4);
    // The key "2RimsID" starts with the vehicle's number, so the stored 3 belongs to vehicle 2 and
    // the others must show set 0.
    const int rims = id == 2 ? 3 : 0;
    for (const auto& rim : rings->Ring_0) EXPECT_EQ(rim->activeSelf(), rims == 0);
    for (const auto& rim : rings->Ring_3) EXPECT_EQ(rim->activeSelf(), rims == 3);
    EXPECT_TRUE(Fitted("FrontBumper", 0) && !Fitted("FrontBumper", 1) && !Fitted("FrontBumper", 2));
    const auto& camber = Camber();
    EXPECT_TRUE(camber.WheelFL && camber.WheelFR && camber.WheelRL && camber.WheelRR && camber.AirSus);
  }
}

TEST_F(BodyKit, MoneyEqualToThePriceBuysThePartAndOneShortOpensTheShop) {
  const struct {
    int money;
    bool bought;
  } kCases[] = {{kWingPrice, true}, {kWingPrice - 1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.money);
    // Without this the second case would find the spoiler already owned from the first.
    PlayerPrefs::DeleteAll();
    OpenWith(c.money);
    auto& spoilers = Tab<game::T_SpoilerSelection>(&game::CustomCar::TombolSpoiler);
    spoilers.SelectSpoiler(2);
    EXPECT_TRUE(Fitted("Spoiler", 2)) << "previewed";
    EXPECT_TRUE(Shown("KitShop"));
    shop().BuyItem();
    EXPECT_FALSE(Shown("KitShop"));
    // A bought part is stored as 3 under vehicle, category and item, while "0SpoilerID" holds the
    // item fitted. With 3000 the sale leaves 0; with 2999 money and fitted item stay as they were
    // and the lock remains.
    EXPECT_EQ(PlayerPrefs::GetInt("0Spoiler2") == 3, c.bought);
    EXPECT_EQ(PlayerPrefs::GetInt("0SpoilerID"), c.bought ? 2 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), c.bought ? 0 : c.money);
    EXPECT_EQ(Shown("Shop"), !c.bought);
    EXPECT_EQ(shop().SpoilerLocks.at(2)->activeSelf(), !c.bought);
  }
}

TEST_F(BodyKit, BuyingTwiceChargesOnce) {
  OpenWith(10000);
  auto& fronts = Tab<game::T_FrontBumperSelection>(&game::CustomCar::TombolFrontBumper);
  fronts.SelectFrontBumper(2);
  shop().BuyItem();
  // The same item is still selected, so this second call must see that it is owned: 10000 - 2500
  // leaves 7500, not 5000.
  shop().BuyItem();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000 - kPushGuardPrice);
  fronts.SelectFrontBumper(2);
  EXPECT_FALSE(Shown("KitShop")) << "owned: fitted without an offer";
}

TEST_F(BodyKit, APreviewComesOffOnLeavingTheScreenAndOnPlayAndABoughtPartIsDriven) {
  OpenWith(10000);
  auto& spoilers = Tab<game::T_SpoilerSelection>(&game::CustomCar::TombolSpoiler);
  spoilers.SelectSpoiler(1);
  ASSERT_TRUE(Fitted("Spoiler", 1));
  menu().TombolGarage();
  EXPECT_TRUE(Fitted("Spoiler", 0));
  EXPECT_FALSE(Fitted("Spoiler", 1));
  EXPECT_FALSE(Shown("KitShop"));

  menu().TombolCustom();
  auto& fronts = Tab<game::T_FrontBumperSelection>(&game::CustomCar::TombolFrontBumper);
  fronts.SelectFrontBumper(1);
  shop().BuyItem();
  // A bought bumper and an unbought spoiler are now on the vehicle together, so the drive has to
  // tell them apart.
  auto& spoilers_again = Tab<game::T_SpoilerSelection>(&game::CustomCar::TombolSpoiler);
  spoilers_again.SelectSpoiler(2);
  EnterDrive();
  EXPECT_TRUE(Fitted("FrontBumper", 1)) << "bought in the garage";
  EXPECT_TRUE(Fitted("Spoiler", 0)) << "only previewed";
  EXPECT_FALSE(Fitted("Spoiler", 2));
}

TEST_F(BodyKit, CamberMinusFiveIsMirroredAndStaysAfterARestartAndInTheDrive) {
  OpenWith(0);
  auto& panel = Tab<game::CamberManager>(&game::CustomCar::TombolCamber);
  panel.frontChamberSlider->SetValue(-5.0f);
  Step();
  // The slider's value goes to the left wheel as it is and to the right one negated, and both
  // signs are stored under their own keys.
  EXPECT_NEAR(TiltOf(Camber().WheelFL), -5.0f, 1e-3f);
  EXPECT_NEAR(TiltOf(Camber().WheelFR), 5.0f, 1e-3f);
  panel.SaveCamber();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamberFL0"), -5.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamberFR0"), 5.0f);

  // Opening the menu again stands for a restart: the angles must now come from the prefs.
  OpenMenu();
  EXPECT_NEAR(TiltOf(Camber().WheelFL), -5.0f, 1e-3f) << "the next menu start";
  EXPECT_NEAR(TiltOf(Camber().WheelFR), 5.0f, 1e-3f);
  EnterDrive();
  EXPECT_NEAR(TiltOf(Camber().WheelFL), -5.0f, 1e-3f) << "in the drive";
  EXPECT_NEAR(TiltOf(Camber().WheelFR), 5.0f, 1e-3f);
}

TEST_F(BodyKit, RideHeightMovesTheWholeBodyAndUnsavedCamberComesOffOnLeavingTheScreen) {
  OpenWith(0);
  auto& panel = Tab<game::CamberManager>(&game::CustomCar::TombolCamber);
  panel.rearChamberSlider->SetValue(7.0f);
  // The lamp node hangs beside AirSus, not under it, so it does not follow the body by parentage
  // and needs its own check.
  platform::Transform* lamp = engine.FindWithTag("Player")->transform().Find("Lampu_Depan");
  const float lamp_y = lamp->localPosition().y;
  panel.airSusSlider->SetValue(-0.1f);
  Step();
  EXPECT_NEAR(lamp->localPosition().y, lamp_y - 0.1f, 1e-5f) << "the lamps go down with the body";
  // SaveCamber was not called, so leaving must undo both the 7 degrees and the 0.1 of height.
  menu().TombolGarage();
  EXPECT_NEAR(TiltOf(Camber().WheelRL), 0.0f, 1e-3f);
  EXPECT_NEAR(Camber().AirSus->localPosition().y, 0.0f, 1e-6f);
  EXPECT_NEAR(lamp->localPosition().y, lamp_y, 1e-5f);
}

TEST_F(BodyKit, TheCamberPanelPosesAVehicleMadeAnewWhileItIsOpen) {
  OpenWith(0);
  auto& panel = Tab<game::CamberManager>(&game::CustomCar::TombolCamber);
  // Going to the next vehicle and back replaces the one the panel was opened on. The slider must
  // act on the vehicle tagged now, which Camber() finds afresh.
  menu().NextCar();
  menu().PrevCar();
  Step();
  panel.frontChamberSlider->SetValue(-5.0f);
  Step();
  EXPECT_NEAR(TiltOf(Camber().WheelFL), -5.0f, 1e-3f);
  EXPECT_NEAR(TiltOf(Camber().WheelFR), 5.0f, 1e-3f);
}

TEST_F(BodyKit, ListsOfUnequalLengthAreBoundByTheShorterWithAWarning) {
  OpenWith(10000);
  // The vehicle has four ring sets, 0 to 3. With the last lock gone, item 3 lies past the shorter
  // list.
  shop().RimsLocks.pop_back();
  auto& rims = Tab<game::T_RingSelection>(&game::CustomCar::TombolRims);
  rims.UpdateLocks();
  EXPECT_TRUE(Warned("Rims lists of the kit shop differ"));
  rims.SelectRing(3);
  EXPECT_FALSE(Shown("KitShop")) << "not offered";
  EXPECT_TRUE(Warned("has no Rims 3"));
  // The selection has just refused item 3, so the fields are set by hand to reach the bound check
  // in BuyItem itself.
  shop().itemType = game::ItemType::Rims;
  shop().itemID = 3;
  shop().BuyItem();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000) << "nothing sold past the lists";
}

TEST_F(BodyKit, TheMoneyDisplayGroupsThousandsFrom51On) {
  const struct {
    int money;
    // 50 and 51 take the same plain form on either side of the limit, and the third value shows
    // the separators.
    const char* shown;
  } kCases[] = {{50, "50 $"}, {51, "51 $"}, {1234567, "1,234,567 $"}};
  OpenWith(0);
  auto* money = engine.FindObjectOfType<game::T_Money>();
  ASSERT_NE(money, nullptr);
  for (const auto& c : kCases) {
    PlayerPrefs::SetInt("Currency", c.money);
    money->UpdateDisplay();
    EXPECT_EQ(money->totalMoneyText->text, c.shown);
  }
}

}  // namespace
