#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/tiles/tile_road.hpp"
#include "drive/ad_service.hpp"
#include "drive/autopilot.hpp"
#include "drive/rescue_point.hpp"
#include "drive_fixture.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/ui.hpp"

namespace {

using drive_testing::DriveScene;
using game::LajurTraffic;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Vec3;

// An ad service whose rewarded ads are always ready.
class ReadyAd : public game::AdHandle {
 public:
  bool IsLoaded() const override { return true; }
  void Show() override {}
};

class ReadyRewarded : public game::AdService {
 public:
  void Initialize() override {}
  std::shared_ptr<game::AdHandle> LoadInterstitial() override { return nullptr; }
  std::shared_ptr<game::AdHandle> LoadRewarded() override { return std::make_shared<ReadyAd>(); }
  std::shared_ptr<game::AdHandle> LoadRewardedInterstitial() override { return nullptr; }
};

struct RouteCase {
  const char* origin;
  int originID;
  const char* destination;
  int destinationID;
};
constexpr RouteCase kEast{"Satu", 1, "Dua", 2};
constexpr RouteCase kWest{"Dua", 2, "Satu", 1};

// Where the bus is put off the road before a rescue.
struct Place {
  const char* what;
  RouteCase route;
  int tile;            // the tile it is in (the origin's, or the next one after a tile change)
  float localX;        // along the tile
  float aside;         // metres left of the centre line (of a driver heading east)
  float yaw;           // heading, degrees (90 faces east)
  LajurTraffic side;
  bool stopsShort;     // 20 m back would touch the arrival marker or a tile end: the rescue stops further back
};

class Rescue : public DriveScene {
 protected:
  void Drive(const RouteCase& route, int tile) {
    Route(route.origin, route.originID, route.destination, route.destinationID);
    LoadPlay();
    if (tile == route.originID) return;
    const std::string sensor = tile > route.originID ? "/Sensor2" : "/Sensor1";
    gm()->spawnManager->SensorPassed(*engine.Find("Terrain " + std::to_string(route.originID) + sensor));
    ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
    ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
    ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
  }

  // Puts the bus at a place, moving, as a driver who left the road would.
  Vec3 PutBus(const Place& place) {
    const content::TileRoad road(place.tile);
    const Vec3 spot = road.CentreAt(place.localX) + road.LeftAt(place.localX) * place.aside + Vec3(0.0f, 1.0f, 0.0f);
    GameObject* bus = gm()->player.get();
    bus->transform().SetPositionAndRotation(spot, platform::math::Euler(0.0f, place.yaw, 0.0f));
    bus->GetComponent<platform::RigidBody>()->SetVelocity(Vec3(3.0f, 0.0f, 1.0f));
    return spot;
  }

  // The rescued bus stands in the middle of its lane for the route, on the road, a little
  // behind the road point nearest to where it was and no further along, facing the route's
  // direction, still, and clear of the arrival marker.
  void ExpectBackOnTheRoad(const Place& place, const Vec3& before) {
    SCOPED_TRACE(place.what);
    const content::TileRoad road(place.tile);
    const float way = place.route.destinationID > place.route.originID ? 1.0f : -1.0f;
    const GameObject* bus = gm()->player.get();
    const Vec3 at = bus->transform().position();
    const float local = at.x - road.startX();
    EXPECT_NEAR(road.SignedOffset(at.x, at.z), game::Autopilot::LaneZOffset(way, place.side, 2.0f), 0.05f);
    EXPECT_NEAR(at.y, road.CentreAt(local).y + 1.0f, 0.05f);
    EXPECT_LE(way * (at.x - before.x), 0.0f) << "further along the route than the bus was";

    float nearest = place.localX, best = 1e9f;
    for (float x = place.localX - 150.0f; x <= place.localX + 150.0f; x += 0.05f) {
      const Vec3 c = road.CentreAt(x);
      const float d = std::hypot(c.x - before.x, c.z - before.z);
      if (d < best) best = d, nearest = x;
    }
    const float back = way * (nearest - local);
    if (place.stopsShort) {
      EXPECT_GT(back, 20.0f);
    } else {
      EXPECT_GT(back, 18.5f);  // 20 m along the road, a little less along x in a bend
      EXPECT_LE(back, 20.15f);
    }

    const Vec3 forward = platform::math::Rotate(bus->transform().rotation(), Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_GT(platform::math::Dot(forward, road.DirectionAt(local) * way), 0.999f);
    EXPECT_EQ(bus->GetComponent<platform::RigidBody>()->velocity(), Vec3(0.0f));
    const GameObject* last_sensor = gm()->spawnManager->Tanda.get();
    Step(10);
    EXPECT_FALSE(gm()->vehicleAudio->Finish) << "the rescue put the bus into the arrival marker";
    EXPECT_EQ(gm()->spawnManager->Tanda.get(), last_sensor) << "the rescue put the bus onto a tile's sensor";
    EXPECT_FALSE(gm()->PanelFinish->activeSelf());
  }
};

class PaidRescue : public Rescue, public testing::WithParamInterface<Place> {};

TEST_P(PaidRescue, PutsTheBusBackInItsLaneBehindWhereItLeftTheRoad) {
  const Place& place = GetParam();
  Drive(place.route, place.tile);
  gm()->lajurTraffic = place.side;
  Step();
  const Vec3 before = PutBus(place);
  const std::int64_t frame = engine.time().frameCount;
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 4800);
  ASSERT_EQ(gm()->rescues.size(), 1u);
  const game::RescueEntry& rescue = gm()->rescues.front();
  EXPECT_EQ(rescue.frame, frame);
  EXPECT_EQ(rescue.tile, place.tile);
  EXPECT_EQ(rescue.from, before);
  EXPECT_EQ(rescue.to, gm()->player->transform().position());
  EXPECT_EQ(gm()->Crane->position(), rescue.to);
  ExpectBackOnTheRoad(place, before);
}

// Tile 1 runs from x 0 to 2000 (its city and Satu's spawn at local 1000), tile 2 from 2000 (Dua's at local 1000).
INSTANTIATE_TEST_SUITE_P(
    Places, PaidRescue,
    testing::Values(
        Place{"east, tile 1, in a bend, well off the road facing the wrong way", kEast, 1, 500.0f, 25.0f, -90.0f, LajurTraffic::LajurKiri, false},
        Place{"east, tile 1, beside the road, keeping right", kEast, 1, 1300.0f, -12.0f, 120.0f, LajurTraffic::LajurKanan, false},
        Place{"east, tile 1, shortly before the end of the tile", kEast, 1, 1945.0f, 9.0f, 60.0f, LajurTraffic::LajurKiri, false},
        Place{"east, tile 2, at the start of the tile", kEast, 2, 100.0f, -8.0f, 90.0f, LajurTraffic::LajurKiri, false},
        Place{"east, tile 2, just before the arrival marker", kEast, 2, 992.0f, 12.0f, 90.0f, LajurTraffic::LajurKiri, false},
        Place{"east, tile 2, beside and past the arrival marker, facing the wrong way", kEast, 2, 1015.0f, 12.0f, -90.0f, LajurTraffic::LajurKiri, true},
        Place{"west, tile 2, in a bend facing the wrong way", kWest, 2, 500.0f, -20.0f, 90.0f, LajurTraffic::LajurKiri, false},
        Place{"west, tile 2, shortly before the west end, keeping right", kWest, 2, 70.0f, 10.0f, -90.0f, LajurTraffic::LajurKanan, false},
        Place{"west, tile 1, in a bend", kWest, 1, 1500.0f, 15.0f, -90.0f, LajurTraffic::LajurKiri, false},
        Place{"west, tile 1, just before the arrival marker", kWest, 1, 1008.0f, -12.0f, -90.0f, LajurTraffic::LajurKiri, false},
        Place{"west, tile 1, beside and past the arrival marker", kWest, 1, 985.0f, -12.0f, 90.0f, LajurTraffic::LajurKanan, true},
        Place{"east, tile 1, past its last sensor", kEast, 1, 1990.0f, 0.0f, 90.0f, LajurTraffic::LajurKiri, true},
        Place{"west, tile 2, past its first sensor", kWest, 2, 8.0f, 0.0f, -90.0f, LajurTraffic::LajurKanan, true}));

TEST_F(Rescue, RewardedRescuePutsTheBusBackOnTheRoadWithoutCharge) {
  auto ads = std::make_shared<ReadyRewarded>();
  RegisterPlayWithAds(ads);
  Route("Dua", 2, "Satu", 1);
  LoadPlay("PlayWithAds");
  const Place place{"west, tile 2, off the road", kWest, 2, 700.0f, 18.0f, 0.0f, LajurTraffic::LajurKiri, false};
  const Vec3 before = PutBus(place);
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleport"));
  gm()->HandleUserEarnedReward();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  ASSERT_EQ(gm()->rescues.size(), 1u);
  EXPECT_EQ(gm()->rescues.front().from, before);
  ExpectBackOnTheRoad(place, before);
}

// Without a road to put the vehicle on, a rescue goes to the crane point where the tile put
// it, even after an earlier rescue moved that point.
TEST_F(Rescue, WithoutARoadTheTilesOwnCranePointIsUsed) {
  Route("Dua", 2, "Tiga", 3);
  LoadPlay();
  const Vec3 authored = gm()->Crane->position();
  const platform::Quat authored_turn = gm()->Crane->rotation();
  PutBus({"", kEast, 2, 400.0f, 20.0f, 0.0f, LajurTraffic::LajurKiri, false});
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  ASSERT_NE(gm()->player->transform().position(), authored);
  gm()->roadCentreLine = nullptr;
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  EXPECT_EQ(gm()->player->transform().position(), authored);
  EXPECT_EQ(gm()->player->transform().rotation(), authored_turn);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 4600);
  EXPECT_EQ(gm()->rescues.size(), 2u);
}

TEST_F(Rescue, RefusedWithoutACranePointAndRecordsNothing) {
  Route("Dua", 2, "Tiga", 3);
  LoadPlay();
  gm()->Crane = nullptr;
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  EXPECT_TRUE(gm()->rescues.empty());
}

// The autopilot's run record, which the run report writes out, lists the drive's rescues.
TEST_F(Rescue, TheRunRecordListsTheRescues) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  GameObject* pilot_object = engine.CreateGameObject("Autopilot");
  engine.DontDestroyOnLoad(pilot_object);
  auto* pilot = pilot_object->AddComponent<game::Autopilot>();
  pilot->centreLine = content::RoadCentreAt;
  Step(2);
  const Vec3 before = PutBus({"", kEast, 1, 1200.0f, 15.0f, 0.0f, LajurTraffic::LajurKiri, false});
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  Step();
  ASSERT_EQ(pilot->record->rescues.size(), 1u);
  EXPECT_EQ(pilot->record->rescues.front().tile, 1);
  EXPECT_EQ(pilot->record->rescues.front().from, before);
  EXPECT_EQ(pilot->record->rescues.front().to, gm()->rescues.front().to);
}

}  // namespace
