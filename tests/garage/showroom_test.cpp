/*
 * Pages through the four vehicles of the garage stand, buys them, is refused them and selects one
 * for the drive. The lasting results are read from PlayerPrefs: a 3 under "Car" plus the list
 * number marks a vehicle as owned, "Currency" is the balance and "CarID" the selected vehicle.
 * Ownership a test needs is stored before OpenWith, which writes the balance and then opens the
 * menu. What the player sees is read from label texts, from which buttons are shown and from the
 * object on the stand.
 */
#include <string>

#include "content/vehicles/vehicle_list.hpp"
#include "controls/vehicle_view.hpp"
#include "menu_fixture.hpp"
#include "platform/log/log.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/button.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

class Showroom : public MenuScene {
 protected:
  void OpenWith(int money) {
    PlayerPrefs::SetInt("Currency", money);
    OpenMenu();
  }
  // With `times` at 0 this only runs a frame, which the end-of-list tests use to stay at the first
  // vehicle. A refused press ends this helper but not the calling test, whose own checks then run
  // on the wrong vehicle.
  void Browse(const char* button, int times) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(Press(button));
    Step();
  }
};

TEST_F(Showroom, BrowsingShowsEachVehicleWithItsNameItsPriceOrOwnedAndItsButton) {
  PlayerPrefs::SetInt("Car2", 3);
  OpenWith(5000);
  struct Row {
    int id;
    const char* name;
    const char* price;
    bool owned;
  };
  // Vehicle 0 is owned without any key stored by this test, while vehicle 2 is owned through the
  // "Car2" entry above. The rows must follow the list order, because each one is reached by a
  // single press from the row before.
  const Row rows[] = {{0, "Bus Kota", "Owned", true},
                      {1, "Bus Antarkota", "25,000", false},
                      {2, "Truk Box", "Owned", true},
                      {3, "Pickup", "12,000", false}};
  for (const Row& row : rows) {
    if (row.id > 0) Browse("NextCar", 1);
    EXPECT_EQ(menu().ID, row.id);
    EXPECT_EQ(TextOf("NamaKendaraan"), row.name);
    EXPECT_EQ(TextOf("HargaKendaraan"), row.price);
    EXPECT_EQ(Shown("Play"), row.owned) << row.name;
    EXPECT_EQ(Shown("Buy"), !row.owned) << row.name;
  }
  // Browsing never changes the chosen vehicle.
  EXPECT_FALSE(PlayerPrefs::HasKey("CarID"));
}

TEST_F(Showroom, AtEitherEndTheSameVehicleIsMadeAgainWithAClick) {
  OpenWith(5000);
  struct End {
    const char* button;
    void (game::MenuManager::*handler)();
    int steps;  // presses that reach the end
    int id;
  };
  // Both ends run in the same menu: the first needs no presses at ID 0, the second goes from there
  // to ID 3 in three.
  for (const End& end : {End{"PrevCar", &game::MenuManager::PrevCar, 0, 0}, End{"NextCar", &game::MenuManager::NextCar, 3, 3}}) {
    Browse(end.button, end.steps);
    // A Ref turns false once its object is destroyed, so it can tell a vehicle made again from one
    // that was merely kept.
    const platform::Ref<platform::GameObject> before = menu().standVehicle();
    ASSERT_TRUE(before);
    const int clicks = Clicks();
    // The arrow is greyed out there; its handler still works as one.
    (menu().*end.handler)();
    Step();
    EXPECT_EQ(menu().ID, end.id) << end.button;
    EXPECT_FALSE(before) << end.button << ": the vehicle on the stand was made again";
    ASSERT_NE(menu().standVehicle(), nullptr);
    // Exactly one: the old vehicle must be gone and not stand inside its replacement.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(Clicks(), clicks + 1) << end.button;
  }
}

TEST_F(Showroom, TheArrowsAreGreyedOutAndTakeNoPressAtTheEndsOfTheList) {
  OpenWith(5000);
  const auto arrow = [&](const char* name) { return engine.Find(name)->GetComponent<platform::ui::Button>(); };
  const auto caption_alpha = [&](const char* name) {
    return engine.Find(name)->GetComponentInChildren<platform::ui::Text>()->color.a;
  };
  struct Place {
    int presses;  // of ">" from the first vehicle
    bool prev;
    bool next;
  };
  for (const Place& place : {Place{0, false, true}, Place{1, true, true}, Place{3, true, false}}) {
    SCOPED_TRACE(place.presses);
    // Rewinds without pressing "<", so `presses` counts from the first vehicle in each round.
    menu().ID = 0;
    Browse("NextCar", place.presses);
    EXPECT_EQ(arrow("PrevCar")->IsInteractable(), place.prev);
    EXPECT_EQ(arrow("NextCar")->IsInteractable(), place.next);
    // Greyed: the button's tint is the disabled one and its caption fades.
    EXPECT_EQ(arrow("PrevCar")->targetGraphic->tint() == arrow("PrevCar")->disabledColor, !place.prev);
    // The two bounds work as a pair: an enabled arrow's caption has an alpha of about 1, a
    // disabled one lies between 0 and 0.5, so it is faded but still visible.
    EXPECT_LT(caption_alpha("NextCar"), place.next ? 1.01f : 0.5f);
    EXPECT_GT(caption_alpha("NextCar"), place.next ? 0.99f : 0.0f);
  }
  const int clicks = Clicks();
  EXPECT_FALSE(Press("NextCar")) << "the last vehicle's > takes no press";
  EXPECT_EQ(menu().ID, 3);
  EXPECT_EQ(Clicks(), clicks);
}

TEST_F(Showroom, TheVehicleOnTheStandStaysWhereItStands) {
  OpenWith(5000);
  Browse("NextCar", 1);
  // Gives the vehicle time to come to rest, so that the second reading measures drift and not the
  // settling after it was placed.
  Step(120);
  const platform::Vec3 at = menu().standVehicle()->transform().position();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.z, 0.0f, 1e-3f);
  EXPECT_GT(at.y, 0.0f);
  Step(240);
  const platform::Vec3 later = menu().standVehicle()->transform().position();
  EXPECT_NEAR(platform::math::Distance(at, later), 0.0f, 0.01f);
}

TEST_F(Showroom, MoneyEqualToThePriceBuysAndLeavesNothing) {
  // The exact price is the boundary case: 12,000 minus 12,000 leaves 0, and a comparison that
  // asked for more than the price would refuse it.
  OpenWith(12000);
  Browse("NextCar", 3);
  const int clicks = Clicks();
  ASSERT_TRUE(Press("Buy"));
  EXPECT_EQ(PlayerPrefs::GetInt("Car3"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 0);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Buy"));
  EXPECT_EQ(TextOf("HargaKendaraan"), "Owned");
  EXPECT_EQ(Clicks(), clicks + 1);
  // The price label and buttons change with the press itself, but the balance text is checked only
  // after a frame.
  Step();
  EXPECT_EQ(TextOf("Uang"), "0");
  EXPECT_FALSE(Shown("Shop"));
}

TEST_F(Showroom, MoneyShortOfThePriceOpensTheShopOrWithNoGiftsLeftTheWarning) {
  for (const int counter : {2, 0}) {
    // Each round starts from a new store, so nothing written in the first can affect the second.
    PlayerPrefs::InstallMemoryStore();
    // One short of the pickup's 12,000, the closest amount that must still be refused.
    OpenWith(11999);
    // Set after the menu has opened and before Buy, where it decides the outcome: 2 leads to the
    // shop, 0 to the warning panel.
    menu().counter = counter;
    Browse("NextCar", 3);
    const int clicks = Clicks();
    ASSERT_TRUE(Press("Buy"));
    EXPECT_EQ(Shown("Shop"), counter != 0) << counter;
    EXPECT_EQ(Shown("warningPanel"), counter == 0) << counter;
    EXPECT_FALSE(PlayerPrefs::HasKey("Car3"));
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 11999);
    EXPECT_TRUE(Shown("Buy"));
    EXPECT_EQ(Clicks(), clicks + 1);
  }
}

TEST_F(Showroom, AVehicleTheListGaveNoUsablePriceIsNotForSaleEvenForNothing) {
  OpenWith(0);
  // Overwritten before browsing to vehicle 1, so its label is built from the marker and not from
  // the 25,000 of the list.
  menu().Values[1] = content::kNotForSale;
  Browse("NextCar", 1);
  EXPECT_EQ(TextOf("HargaKendaraan"), "Not for sale");
  EXPECT_TRUE(Shown("Buy"));
  platform::LogCapture log;
  const int clicks = Clicks();
  ASSERT_TRUE(Press("Buy"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Car1"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 0);
  EXPECT_TRUE(Shown("Buy"));
  EXPECT_FALSE(Shown("Play"));
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(log.Contains("Vehicle 1 is not for sale"));
}

TEST_F(Showroom, SelectingStoresTheVehicleAndOpensTheMap) {
  PlayerPrefs::SetInt("Car2", 3);
  OpenWith(5000);
  Browse("NextCar", 2);
  // Starts after the browsing, so the first entry checked below was logged by pressing Play.
  platform::LogCapture log;
  const int clicks = Clicks();
  ASSERT_TRUE(Press("Play"));
  EXPECT_EQ(PlayerPrefs::GetInt("CarID"), 2);
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries().front().text, "2");
  EXPECT_TRUE(Shown("CanvasMap"));
  EXPECT_FALSE(Shown("CanvasGarage"));
  // One press gives two clicks here, while Buy gives one; switching to the map clicks as well.
  EXPECT_EQ(Clicks(), clicks + 2);
  // The next menu start shows the chosen vehicle.
  OpenMenu();
  EXPECT_EQ(menu().ID, 2);
}

TEST_F(Showroom, EachVehicleOnTheStandCarriesItsListNumberWhichSelectingStores) {
  // Play is shown only for owned vehicles, so all four must be owned for each to be selected in
  // turn.
  for (int n = 0; n < 4; ++n) PlayerPrefs::SetInt("Car" + std::to_string(n), 3);
  OpenWith(5000);
  const int vehicles = static_cast<int>(menu().vehicles.size());
  ASSERT_EQ(vehicles, 4);
  for (int n = 0; n < vehicles; ++n) {
    SCOPED_TRACE(n);
    if (n > 0) Browse("NextCar", 1);
    ASSERT_EQ(menu().ID, n);
    platform::GameObject* shown = menu().standVehicle();
    ASSERT_NE(shown, nullptr);
    const auto* view = shown->GetComponent<game::VehicleView>();
    ASSERT_NE(view, nullptr);
    // The number comes from the vehicle's own component, so a list whose order and numbering
    // disagree fails here, before a wrong ID could be stored.
    EXPECT_EQ(view->carID, n);
    ASSERT_TRUE(Press("Play"));
    EXPECT_EQ(PlayerPrefs::GetInt("CarID"), view->carID);
    // Play has switched to the map; the garage must be back before the next round can press its
    // arrow.
    menu().TombolGarage();
    Step();
  }
}

}  // namespace
