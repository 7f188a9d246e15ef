/*
 * Opens the route map from the real menu scene and checks which route ends up in the profile. The
 * map starts on the origin panel; an origin choice swaps in the destination panel, and a
 * destination choice stores the route and starts loading the drive. Some tests press buttons by
 * name, others call the map's handlers directly to pass numbers that no button has. Slots count
 * from 1 in object names, handler arguments and stored ids, but from 0 in the arrays.
 */
#include <string>

#include "menu_fixture.hpp"
#include "platform/ui/button.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

// The order is part of the check: slot n expects entry n - 1, so "Kota5" must hold "Bukit Indah".
const char* const kNames[8] = {"Sukamaju", "Karangsari", "Tanjung Permai", "Wonoasri", "Bukit Indah", "Sidoharjo", "Purwasari", "Pantai Baru"};

class RouteMap : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    PlayerPrefs::SetInt("Currency", 5000);
    OpenMenu();
    ASSERT_TRUE(Press("Play"));  // the city bus: select it, which opens the map
  }
  // slot must be 1 to 8; a 0 would become -1 and wrap to a huge index in the cast.
  bool Usable(int slot) { return map().Destination[static_cast<std::size_t>(slot - 1)]->interactable(); }
};

TEST_F(RouteMap, OpeningTheMapLabelsTheCitiesAndSharesTheirNames) {
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string n = std::to_string(slot);
    EXPECT_EQ(PlayerPrefs::GetString("Kota" + n), kNames[slot - 1]);
    EXPECT_EQ(TextOf(("Origin" + n).c_str()), kNames[slot - 1]);
    EXPECT_EQ(map().KotaDestination[static_cast<std::size_t>(slot - 1)]->text, kNames[slot - 1]);
  }
  EXPECT_TRUE(Shown("PanelOrigin"));
  EXPECT_FALSE(Shown("PanelDestination"));
}

TEST_F(RouteMap, TheOriginCannotBeTheDestination) {
  // Clicks() counts from SetUp on, including any click made there, so only the difference is
  // compared.
  const int clicks = Clicks();
  ASSERT_TRUE(Press("Origin5"));
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(Shown("PanelOrigin"));
  EXPECT_TRUE(Shown("PanelDestination"));
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Lima");
  EXPECT_EQ(PlayerPrefs::GetInt("OriginID"), 5);
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(Usable(slot), slot != 5) << slot;
  EXPECT_FALSE(Press("Destination5"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Destination"));

  // Back to the origins and another choice: the old origin is a destination again.
  ASSERT_TRUE(Press("KembaliOrigin"));
  ASSERT_TRUE(Press("Origin2"));
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Dua");
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(Usable(slot), slot != 2) << slot;
}

TEST_F(RouteMap, TheDestinationStoresTheRouteAndStartsLoadingTheDrive) {
  struct Route {
    int origin;
    int destination;
    const char* originWord;
    const char* destinationWord;
  };
  for (const Route& r : {Route{1, 2, "Satu", "Dua"}, Route{8, 1, "Delapan", "Satu"}, Route{3, 7, "Tiga", "Tujuh"}}) {
    // The first pass finds the map open from SetUp. Each later pass begins in the drive that the
    // one before it loaded, so the menu and its map have to be opened again.
    if (!Loaded("Menu")) {
      OpenMenu();
      menu().TombolMap();
    }
    map().TombolOrigin(r.origin);
    // Taken after the origin choice, so that its click stays out of the two expected below.
    const int clicks = Clicks();
    map().TombolDestination(r.destination);
    EXPECT_EQ(PlayerPrefs::GetString("Origin"), r.originWord);
    EXPECT_EQ(PlayerPrefs::GetInt("OriginID"), r.origin);
    EXPECT_EQ(PlayerPrefs::GetString("Destination"), r.destinationWord);
    EXPECT_EQ(PlayerPrefs::GetInt("DestinationID"), r.destination);
    EXPECT_TRUE(Shown("CanvasLoading"));
    EXPECT_FALSE(Shown("CanvasMap"));
    EXPECT_EQ(Clicks(), clicks + 2);  // the destination and the loading screen
    Step(3);
    EXPECT_TRUE(Loaded("Play"));
    EXPECT_FALSE(Loaded("Menu"));
  }
}

TEST_F(RouteMap, NumbersOutsideTheEightSlotsOnlySwitchThePanels) {
  // 0 and 9 lie just outside the valid slots 1 to 8. The fresh profile has no route yet, so a
  // missing key proves that nothing was written.
  for (const int nomor : {0, 9, -3}) {
    map().TombolOrigin(nomor);
    EXPECT_TRUE(Shown("PanelDestination"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Origin"));
    map().TombolDestination(nomor);
    EXPECT_FALSE(PlayerPrefs::HasKey("Destination"));
    EXPECT_FALSE(Shown("CanvasLoading"));
  }
}

TEST_F(RouteMap, BackLeadsToTheGarage) {
  ASSERT_TRUE(Press("KembaliMap"));
  EXPECT_TRUE(Shown("CanvasGarage"));
  EXPECT_FALSE(Shown("CanvasMap"));
}

}  // namespace
