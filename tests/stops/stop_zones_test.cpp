// The stops of the real tiles with the real vehicles in the drive scene: the zones, the context
// buttons, boarding and loading, the sunk markers and the kerb-side door.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/tiles/tile_road.hpp"
#include "content/vehicles/vehicle_list.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/ui.hpp"
#include "stops/penumpang_manager.hpp"
#include "stops/pickup_manager.hpp"
#include "stops/stop_stats.hpp"
#include "stops/walker_actor.hpp"
#include "stops/waypoint_manager.hpp"
#include "stops/zone_marker.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// A CarID, passed to LoadPlayWith by the cargo test.
constexpr int kBoxTruck = 2;
// Frames a boarding may take at most: the passengers walk some 15 m at 1.4 m/s.
constexpr int kBoardingFrames = 40 * 60;

// There is no SetUp here: a test picks its vehicle by calling LoadPlayWith first, and the other
// helpers rely on the player and the tile which that call brings in.
class StopZones : public drive_testing::DriveScene {
 protected:
  // Call it inside ASSERT_NO_FATAL_FAILURE: the assertion at its end returns only from this
  // helper, and a test that went on would use a null player.
  void LoadPlayWith(int carID) {
    platform::PlayerPrefs::SetInt("CarID", carID);
    Route("Satu", 1, "Dua", 2);
    engine.scenes().Register("PlayVehicles", platform::BuildAtOnce([](platform::SceneBuild& build) {
                               content::BuildPlayScene(build.engine());
                               ManagerIn(build)->Vehicle = content::VehicleTemplates();
                             }));
    LoadPlay("PlayVehicles");
    ASSERT_NE(gm()->player.get(), nullptr);
  }

  // A stop of the first tile by name ("Halte 1", "Gudang 1"), and its zone (child 0).
  GameObject* Stop(const std::string& name) const { return engine.Find("Terrain 1/" + name); }
  // By the layout of a stop, child 0 is the zone and child 1 is what waits there, the passenger
  // group or the cargo. The lookup is by name at each call, so it also finds the new objects after
  // a tile has been loaded again.
  GameObject* ZoneOf(const std::string& name) const {
    GameObject* stop = Stop(name);
    return stop ? &stop->transform().GetChild(0)->gameObject() : nullptr;
  }

  // Puts the vehicle standing still at a point of the road, facing along it.
  void StandAt(const Vec3& at, const platform::Quat& facing) {
    GameObject* player = gm()->player.get();
    // The vehicle starts 0.3 above the point and drops onto its wheels during the steps below,
    // which also give the physics time to notice zones entered or left.
    player->transform().SetPositionAndRotation(at + Vec3(0.0f, 0.3f, 0.0f), facing);
    auto* body = player->GetComponent<platform::RigidBody>();
    // A change of position leaves the old velocities in place, and the vehicle could roll out of
    // the zone again.
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    game::GameInput::VehicleBrake(1.0f);
    Step(10);
  }
  // The position comes from the zone but the heading from the stop, so the vehicle stands along
  // the road whatever the zone's own rotation is.
  void StandIn(const std::string& stop) {
    GameObject* zone = ZoneOf(stop);
    ASSERT_NE(zone, nullptr) << stop;
    StandAt(zone->transform().position(), Stop(stop)->transform().rotation());
  }
  // This is a jump of 60 along world x with the heading kept, ending at a standstill with the
  // brake on.
  void DriveAway() { StandAt(gm()->player->transform().position() + Vec3(60.0f, 0.0f, 0.0f), gm()->player->transform().rotation()); }

  static bool Shown(const platform::Ref<GameObject>& button) { return button && button->activeInHierarchy(); }

  std::int64_t Boarded() { return game::StopStats::Of(engine).passengersBoarded; }
};

TEST_F(StopZones, StandingInAZoneShowsItsButtonAndLeavingHidesIt) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  EXPECT_FALSE(Shown(gm()->ButtonBukaPintu));
  StandIn("Halte 3");
  EXPECT_TRUE(Shown(gm()->ButtonBukaPintu));
  // Tanda records the zone itself, not the stop that holds it.
  EXPECT_EQ(gm()->Tanda.get(), ZoneOf("Halte 3"));
  EXPECT_FALSE(Shown(gm()->ButtonPickup)) << "a bus has no cargo detector";
  DriveAway();
  EXPECT_FALSE(Shown(gm()->ButtonBukaPintu));
  EXPECT_EQ(gm()->Tanda.get(), ZoneOf("Halte 3")) << "the record stays after leaving";
}

TEST_F(StopZones, BoardingWithTheDoorsShutDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  StandIn("Halte 3");
  GameObject* zone = ZoneOf("Halte 3");
  // The marker's height tells whether a zone has been used, since a successful boarding lowers it
  // by kZoneSinkDepth. An unchanged height after the press means that the stop can still be
  // served.
  const float height = zone->transform().position().y;
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonBukaPintu"));
  Step(30);
  EXPECT_FLOAT_EQ(zone->transform().position().y, height);
  EXPECT_TRUE(Shown(gm()->ButtonBukaPintu));
  EXPECT_EQ(Boarded(), 0);
  // A passenger who waits has a disabled follower; enabling it is what sets the walk going.
  for (const auto& passenger : gm()->daftarPenumpang) EXPECT_FALSE(passenger->GetComponent<platform::WaypointMover>()->enabled());
}

// The set of taken seats runs across both stops, so a seat given at the first and again at the
// second is caught too.
TEST_F(StopZones, WithADoorOpenEveryWaitingPassengerWalksToASeatOfItsOwnAndRidesAlong) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  auto* seats = engine.FindWithTag("Waypoint")->GetComponent<game::WaypointManager>();
  ASSERT_EQ(seats->SeatCount(), game::WaypointManager::kSeats);
  std::set<int> taken;
  std::size_t boarded = 0;
  // Two stops: the first takes seat 1 onward; seats are then handed out up to the last one
  // just as the second stop's passengers fill it.
  for (const char* name : {"Halte 3", "Halte 4"}) {
    SCOPED_TRACE(name);
    StandIn(name);
    // The list is copied because the manager's own list changes with the stop, while the checks
    // below need the people who were waiting on arrival.
    const std::vector<platform::Ref<GameObject>> waiting = gm()->daftarPenumpang;
    ASSERT_GE(waiting.size(), 2u);
    // Seats are used up until just enough remain for this group. With 10 seats and 3 waiting, for
    // instance, the loop stops at 7 taken and the group must get 8, 9 and 10. The seats used up go
    // into the set as well, so that giving one out again would show.
    if (std::string(name) == "Halte 4") {
      while (seats->SeatsTaken() < game::WaypointManager::kSeats - static_cast<int>(waiting.size())) taken.insert(seats->TakeSeat());
    }
    // The left door's button is pressed again at the end of each pass, so the next stop asks for
    // the state of the doors instead of assuming it.
    if (!gm()->PintuTerbuka()) {
      ASSERT_TRUE(platform::ui::Press(engine, "BukaPintuKiri"));
    }
    ASSERT_TRUE(platform::ui::Press(engine, "ButtonBukaPintu"));
    // The wait ends only when no passenger is moving any more; the first one still under way makes
    // the condition false.
    ASSERT_TRUE(StepUntil([&] {
      for (const auto& p : waiting) {
        if (p->GetComponent<platform::WaypointMover>()->inMove) return false;
      }
      return true;
    }, kBoardingFrames));
    for (const auto& p : waiting) {
      const auto* follower = p->GetComponent<platform::WaypointMover>();
      // insert() reports false in second when the number is already in the set, which means that
      // two passengers share a seat.
      EXPECT_TRUE(taken.insert(follower->tempatDuduk).second) << "seat " << follower->tempatDuduk << " given twice";
      const platform::WaypointsHolder* path = seats->Path(follower->tempatDuduk);
      ASSERT_NE(path, nullptr);
      // The last waypoint is the seat. It is compared in world space because the path belongs to
      // the bus, and 5 cm is the allowed error.
      EXPECT_LT(glm::length(p->transform().position() - path->WorldPosition(path->size() - 1)), 0.05f) << p->name();
      EXPECT_EQ(p->GetComponentInChildren<platform::Animator>()->GetCurrentStateInfo().name, "sit");
    }
    boarded += waiting.size();
    EXPECT_EQ(Boarded(), static_cast<std::int64_t>(boarded));
    // The group hangs under the bus's anchor, so its members move with the bus without followers
    // of their own at work.
    EXPECT_EQ(gm()->Barang->transform().parent(), &gm()->penumpangManager->pickupPoint->transform()) << "the group rides along";
    ASSERT_TRUE(platform::ui::Press(engine, "BukaPintuKiri"));
    Step(60);
  }
  // Together with the check for doubles, these two show that numbering starts at 1 and reaches
  // kSeats. Zero is therefore free to mean that no seat is left.
  EXPECT_TRUE(taken.count(1));
  EXPECT_TRUE(taken.count(game::WaypointManager::kSeats));
  EXPECT_EQ(seats->TakeSeat(), 0) << "the bus is full";
}

// One seat is left free before the stop is reached, so boarding has to split the group.
TEST_F(StopZones, AFullBusLeavesTheRestAtTheStop) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  auto* seats = engine.FindWithTag("Waypoint")->GetComponent<game::WaypointManager>();
  while (seats->SeatsTaken() < game::WaypointManager::kSeats - 1) seats->TakeSeat();
  StandIn("Halte 3");
  const std::vector<platform::Ref<GameObject>> waiting = gm()->daftarPenumpang;
  ASSERT_TRUE(platform::ui::Press(engine, "BukaPintuKiri"));
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonBukaPintu"));
  // No step lies between the press and this check: passengers are counted when they are given a
  // seat, not when they sit down.
  EXPECT_EQ(Boarded(), 1);
  // Seats go out in list order, so the first in the list gets the last one.
  EXPECT_TRUE(waiting[0]->GetComponent<platform::WaypointMover>()->enabled());
  for (std::size_t i = 1; i < waiting.size(); ++i) {
    EXPECT_FALSE(waiting[i]->GetComponent<platform::WaypointMover>()->enabled());
    // Those left behind hang directly under the stop. Had they stayed in the group that goes
    // aboard, they would be carried off with the bus.
    EXPECT_EQ(waiting[i]->transform().parent(), &Stop("Halte 3")->transform());
  }
}

TEST_F(StopZones, TheMarkerIsSunkAndTheZoneCannotBeUsedAgainUntilTheTileIsLoadedAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  StandIn("Halte 3");
  // The settled pose is kept so that the bus can return to the same spot without asking for the
  // zone's position, which is lower once the marker has sunk.
  const Vec3 stand = gm()->player->transform().position();
  const platform::Quat facing = gm()->player->transform().rotation();
  const float height = ZoneOf("Halte 3")->transform().position().y;
  ASSERT_TRUE(platform::ui::Press(engine, "BukaPintuKiri"));
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonBukaPintu"));
  // The marker sinks within the press itself. The button goes only in the steps that follow, once
  // the physics finds that the vehicle is no longer in the zone.
  EXPECT_FLOAT_EQ(ZoneOf("Halte 3")->transform().position().y, height - game::kZoneSinkDepth);
  Step(2);
  EXPECT_FALSE(Shown(gm()->ButtonBukaPintu)) << "gone within a frame or two";
  DriveAway();
  StandAt(stand, facing);
  EXPECT_FALSE(Shown(gm()->ButtonBukaPintu)) << "not again on this visit";

  // Away from the first tile while it loads again, then back at the stop.
  StandAt(content::TileRoad(2).CentreAt(300.0f), facing);
  // The bus was moved to the second tile first, so the road under it does not vanish during the
  // unload.
  auto unloading = engine.scenes().UnloadAsync("Terrain 1");
  ASSERT_TRUE(StepUntil([&] { return unloading->isDone(); }));
  // Additive loading leaves the play scene and its bus in place beside the tile.
  auto loading = engine.scenes().LoadAsync("Terrain 1", platform::LoadSceneMode::Additive);
  ASSERT_TRUE(StepUntil([&] { return loading->isDone(); }));
  // The tile is built anew, so the marker is back at its first height and the stop can be served
  // again.
  EXPECT_FLOAT_EQ(ZoneOf("Halte 3")->transform().position().y, height);
  StandIn("Halte 3");
  EXPECT_TRUE(Shown(gm()->ButtonBukaPintu));
}

// otherDoor names the button of the door away from the kerb, and kerbRight tells which side the
// passengers should use.
struct DoorCase {
  game::LajurTraffic side;
  const char* otherDoor;
  bool kerbRight;
};

class KerbDoor : public StopZones, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(KerbDoor, BoardingOpensTheDoorOnTheKerbSideOfTheLane) {
  const DoorCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  // The lane is set before boarding, because the press on the boarding button is what picks the
  // door from it.
  gm()->lajurTraffic = c.side;
  StandIn("Halte 3");
  // The far door open: the passengers may board, and the kerb-side door opens for them.
  ASSERT_TRUE(platform::ui::Press(engine, c.otherDoor));
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonBukaPintu"));
  // For LajurKiri the test opens the right door by hand, then expects rotateKiri to be set and
  // doorSide() to be -1. For LajurKanan it is the reverse, with rotateKanan and +1.
  EXPECT_TRUE(c.kerbRight ? gm()->rotateKanan : gm()->rotateKiri);
  EXPECT_EQ(engine.FindWithTag("Waypoint")->GetComponent<game::WaypointManager>()->doorSide(), c.kerbRight ? 1.0f : -1.0f);
}

INSTANTIATE_TEST_SUITE_P(LaneSides, KerbDoor,
                         ::testing::Values(DoorCase{game::LajurTraffic::LajurKiri, "BukaPintuKanan", false},
                                           DoorCase{game::LajurTraffic::LajurKanan, "BukaPintuKiri", true}));

TEST_F(StopZones, ATruckLoadsTheYardsCargoOnceHoweverOftenThePressComesBeforeTheZoneIsLeft) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(kBoxTruck));
  StandIn("Gudang 1");
  ASSERT_TRUE(Shown(gm()->ButtonPickup));
  // The yard's cargo is found before the press, while it is still child 1 of the stop; loading
  // moves it under the truck's anchor.
  GameObject* cargo = &Stop("Gudang 1")->transform().GetChild(1)->gameObject();
  platform::Transform& anchor = gm()->pickupManager->pickupPoint->transform();
  ASSERT_EQ(anchor.childCount(), 1u);
  // A Ref is used and not a plain pointer because this object is about to be destroyed: the Ref
  // then tests false, where a pointer would dangle.
  const platform::Ref<GameObject> first_load(&anchor.GetChild(0)->gameObject());
  // Both presses land before the physics step that notices the sunk marker.
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonPickup"));
  // The second press calls the handler directly, with no step in between. If it were carried out
  // again, it would clear the anchor of the cargo just loaded and count it twice.
  gm()->PickupBarang();
  Step(2);
  ASSERT_EQ(anchor.childCount(), 1u);
  EXPECT_EQ(&anchor.GetChild(0)->gameObject(), cargo) << "the load just taken on stays";
  EXPECT_FALSE(first_load) << "the load carried before is gone";
  // The exact comparison holds because the cargo is set onto the anchor and does not travel there.
  EXPECT_EQ(cargo->transform().localPosition(), Vec3(0.0f));
  EXPECT_EQ(game::StopStats::Of(engine).cargoLoaded, 1);
  EXPECT_FALSE(Shown(gm()->ButtonPickup));
  EXPECT_FALSE(Shown(gm()->ButtonBukaPintu)) << "a truck has no passenger detector";
}

TEST_F(StopZones, InTwoZonesAtOnceEachButtonActsOnItsOwnStop) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  // A bus that also carries cargo, standing where a yard and a passenger stop overlap.
  GameObject* player = gm()->player.get();
  GameObject* anchor = engine.CreateGameObject("Muatan", &player->transform());
  engine.CreateGameObject("Palet", &anchor->transform());
  // The bus gets its cargo detector before it enters the zones, so that the detector sees the
  // entry; the anchor already holds a load, as the truck's does.
  gm()->pickupManager = player->AddComponent<game::PickupManager>();
  gm()->pickupManager->pickupPoint = anchor;
  // The yard is laid exactly over the passenger stop, so one position of the bus lies in both
  // zones.
  Stop("Gudang 1")->transform().SetPositionAndRotation(Stop("Halte 3")->transform().position(), Stop("Halte 3")->transform().rotation());
  StandIn("Halte 3");
  ASSERT_TRUE(Shown(gm()->ButtonPickup));
  ASSERT_TRUE(Shown(gm()->ButtonBukaPintu));
  GameObject* group = &Stop("Halte 3")->transform().GetChild(1)->gameObject();
  GameObject* cargo = &Stop("Gudang 1")->transform().GetChild(1)->gameObject();
  // Both zones write to the one Barang record and the later one wins. A cargo button that trusted
  // this record would load the passengers, which is what the checks below rule out.
  EXPECT_EQ(gm()->Barang.get(), group) << "the passenger zone is copied after the cargo zone";

  ASSERT_TRUE(platform::ui::Press(engine, "ButtonPickup"));
  EXPECT_EQ(cargo->transform().parent(), &anchor->transform());
  EXPECT_EQ(group->transform().parent(), &Stop("Halte 3")->transform()) << "the passengers are not loaded as cargo";
  // Both stops stand at the same place, so their markers began level. A difference of exactly
  // kZoneSinkDepth shows that the yard's marker sank and the passenger stop's did not.
  EXPECT_FLOAT_EQ(ZoneOf("Halte 3")->transform().position().y, ZoneOf("Gudang 1")->transform().position().y + game::kZoneSinkDepth);

  ASSERT_TRUE(platform::ui::Press(engine, "BukaPintuKiri"));
  ASSERT_TRUE(platform::ui::Press(engine, "ButtonBukaPintu"));
  EXPECT_EQ(group->transform().parent(), &gm()->penumpangManager->pickupPoint->transform());
  // Boarding afterwards must leave the cargo on its own anchor: the two loads hang under different
  // parents.
  EXPECT_EQ(cargo->transform().parent(), &anchor->transform());
}

TEST_F(StopZones, PedestriansWalkThePavementsOfTheCity) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  const content::TileRoad road(1);
  GameObject* walkers = engine.Find("Terrain 1/Pejalan");
  ASSERT_NE(walkers, nullptr);
  std::vector<std::pair<game::CharacterWalk*, Vec3>> people;
  for (game::CharacterWalk* walker : walkers->GetComponentsInChildren<game::CharacterWalk>()) {
    // The starting position is stored by value, since the transform moves on during the steps.
    people.emplace_back(walker, walker->transform().position());
  }
  ASSERT_GE(people.size(), 4u);
  Step(120);
  for (const auto& [walker, start] : people) {
    SCOPED_TRACE(walker->name());
    const Vec3 now = walker->transform().position();
    // 120 frames are 2 seconds, so 1.5 m asks for a net 0.75 m/s, which a walker standing still or
    // pacing on the spot does not reach.
    EXPECT_GT(glm::length(now - start), 1.5f) << "under way";
    // The city limits are measured from the start of the tile, so the tile's own start is taken
    // off the world x first.
    const float local_x = now.x - road.startX();
    EXPECT_GE(local_x, content::TileRoad::kCityStart);
    EXPECT_LE(local_x, content::TileRoad::kCityEnd);
    // The sign of the offset tells the side of the road; without it one pair of limits serves both
    // pavements.
    const float off = std::abs(road.SignedOffset(now.x, now.z));
    EXPECT_GT(off, content::TileRoad::kKerbHalfWidth) << "off the road";
    EXPECT_LT(off, 14.0f) << "in front of the buildings";
    EXPECT_EQ(walker->anim->GetCurrentStateInfo().name, "walk");
  }
}

TEST_F(StopZones, TheFerryButtonsWithNoFerryRecordedDoNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadPlayWith(0));
  StandIn("Halte 3");
  const float height = ZoneOf("Halte 3")->transform().position().y;
  // At this point the bus has no ferry detector at all. Further down it has one with nothing
  // recorded, so both ways of having no ferry are tried.
  gm()->TombolKapalMaju();
  gm()->TombolPintuKapal();
  // A ferry detector that has recorded nothing yet.
  gm()->kapalManager = gm()->player->AddComponent<game::KapalManager>();
  gm()->TombolKapalMaju();
  gm()->TombolPintuKapal();
  Step(2);
  // A vehicle that went aboard would hang under the ferry; no parent means that nothing took it
  // along.
  EXPECT_EQ(gm()->player->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(ZoneOf("Halte 3")->transform().position().y, height);
  EXPECT_FALSE(Shown(gm()->ButtonKapal));
}

}  // namespace
