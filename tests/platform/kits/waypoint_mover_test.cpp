/*
 * Drives a WaypointMover along the points of a WaypointsHolder in a headless engine and checks its
 * route, the operations it calls and when it stops. The fixture builds the path and a passenger
 * whose Walker writes into the fixture's journal. A test fills in the waypoints, enables the mover
 * and advances the engine with Step, then reads the position, inMove and the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/log/log.hpp"
#include "support/headless_engine.hpp"

namespace kits_test {
namespace {

using platform::GameObject;
using platform::WaypointMover;
using platform::WaypointsHolder;
using ::testing::ElementsAre;

// Answers the operations a path calls by name and notes them.
class Walker : public platform::Behaviour {
 public:
  explicit Walker(testing_support::Journal& journal) : journal_(journal) {}
  void Awake() override {
    // op is captured by value because the loop variable is gone when the operation runs; the
    // string literals themselves live on.
    for (const char* op : {"Move", "Sit", "Idle"}) RegisterOperation(op, [this, op] { journal_.push_back(op); });
  }

 private:
  testing_support::Journal& journal_;
};

class Follower : public testing_support::HeadlessEngine {
 protected:
  WaypointsHolder* Path(GameObject* parent = nullptr) {
    GameObject* object = engine.CreateGameObject("Path", parent ? &parent->transform() : nullptr);
    return object->AddComponent<WaypointsHolder>();
  }
  WaypointMover* Mover(WaypointsHolder* path) {
    GameObject* object = engine.CreateGameObject("Passenger");
    object->AddComponent<Walker>(journal);
    auto* mover = object->AddComponent<WaypointMover>();
    // The mover stays disabled while its fields are filled in, so a test decides when the trip
    // starts by enabling it.
    mover->SetEnabled(false);
    mover->waypointsHolder = path;
    mover->movementSpeed = 6.0f;
    mover->rotationSpeed = 0.0f;
    return mover;
  }
};

TEST_F(Follower, ReachesItsWaypointsInOrderAndMakesItsCalls) {
  WaypointsHolder* path = Path();
  path->waypoints = {{{0, 0, 0}, "Move", ""}, {{0, 0, 3}, "", "Unknown"}, {{3, 0, 3}, "Sit", ""}};
  WaypointMover* mover = Mover(path);
  Step(5);
  EXPECT_FALSE(mover->inMove);
  EXPECT_TRUE(journal.empty());  // nothing happens until it is enabled
  mover->SetEnabled(true);
  EXPECT_TRUE(mover->inMove);
  std::vector<std::size_t> targets;
  for (int i = 0; i < 120; ++i) {
    Step();
    // Notes the target only when it changes, so 120 steps shrink to the order of the targets.
    // Waypoint 0 is missing from the expected list because the first step already moves on to 1.
    if (targets.empty() || targets.back() != mover->targetIndex()) targets.push_back(mover->targetIndex());
  }
  EXPECT_THAT(targets, ElementsAre(1u, 2u));
  // Walker registers no "Unknown", so the middle waypoint leaves no entry between the two calls.
  EXPECT_THAT(journal, ElementsAre("Move", "Sit"));
  EXPECT_FALSE(mover->inMove);
  const platform::Vec3 end = mover->transform().position();
  EXPECT_NEAR(end.x, 3.0f, 1e-4f);
  EXPECT_NEAR(end.z, 3.0f, 1e-4f);
  EXPECT_NEAR(mover->transform().forward().x, 1.0f, 1e-3f);  // faces the last leg's way
}

TEST_F(Follower, PathOnAMovingParentCarriesItsPoints) {
  GameObject* bus = engine.CreateGameObject("Bus");
  WaypointsHolder* path = Path(bus);
  path->waypoints = {{{0, 0, 0}, "", ""}, {{0, 0, 2}, "Sit", ""}};
  WaypointMover* mover = Mover(path);
  mover->transform().SetParent(&bus->transform(), true);  // boarded: rides with the bus
  mover->movementSpeed = 1.0f;
  mover->SetEnabled(true);
  for (int i = 0; i < 240; ++i) {
    // The bus moves 240 * 0.05 = 12 units along x, always before the step that lets the mover
    // follow.
    bus->transform().Translate({0.05f, 0, 0}, platform::Space::World);  // the bus drives on
    Step();
  }
  EXPECT_THAT(journal, ElementsAre("Sit"));
  EXPECT_NEAR(mover->transform().position().x, bus->transform().position().x, 1e-3f);
  // The bus never moves along z, so the waypoint's own 2 is also its world z.
  EXPECT_NEAR(mover->transform().position().z, 2.0f, 1e-3f);
}

TEST_F(Follower, LoopAndPingPongKeepGoing) {
  WaypointsHolder* path = Path();
  path->waypoints = {{{0, 0, 0}, "Move", ""}, {{0, 0, 1}, "Idle", ""}};
  WaypointMover* mover = Mover(path);
  mover->endMode = WaypointMover::EndMode::PingPong;
  mover->SetEnabled(true);
  Step(120);
  EXPECT_TRUE(mover->inMove);
  // A lower bound is enough: the exact number of turns depends on the step length, the order of
  // the calls does not.
  EXPECT_GE(journal.size(), 6u);
  EXPECT_EQ(journal[0], "Move");
  EXPECT_EQ(journal[1], "Idle");
  EXPECT_EQ(journal[2], "Move");
}

TEST_F(Follower, MissingOrEmptyPathLogsAndStaysPut) {
  platform::LogCapture log;
  WaypointMover* lost = Mover(nullptr);
  lost->SetEnabled(true);
  EXPECT_TRUE(log.Contains("No WaypointsHolder attached to Passenger"));
  WaypointMover* idle = Mover(Path());
  idle->SetEnabled(true);
  Step(10);
  EXPECT_FALSE(lost->inMove);
  EXPECT_FALSE(idle->inMove);
  WaypointsHolder* doomed = Path();
  doomed->waypoints = {{{0, 0, 5}, "", ""}};
  WaypointMover* orphan = Mover(doomed);
  orphan->SetEnabled(true);
  Step(2);
  // Takes the path away two steps into the trip; the mover has to notice and stop.
  engine.Destroy(&doomed->gameObject());
  Step(5);
  EXPECT_FALSE(orphan->inMove);
}

}  // namespace
}  // namespace kits_test
