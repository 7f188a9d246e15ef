// Passengers, pedestrians and the seat-taking follower on a bare engine: what each walker shows
// and which path a passenger's follower takes when it starts.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/log/log.hpp"
#include "stops/seat_waypoint_mover.hpp"
#include "stops/walker_actor.hpp"
#include "stops/waypoint_manager.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// The clip moves its root by 0.1 over its length. The tests look only at state names, so what
// counts here is the length and whether the clip loops.
std::shared_ptr<platform::AnimationClip> Clip(const char* name, bool loop, float length) {
  auto clip = std::make_shared<platform::AnimationClip>();
  clip->name = name;
  clip->loop = loop;
  clip->length = length;
  clip->Positions("", {{0.0f, Vec3(0.0f)}, {length, Vec3(0.0f, 0.1f, 0.0f)}});
  return clip;
}

// A walker's animator: the idle state, "walk", a looping "sit" and a "run" that ends in idle.
std::shared_ptr<platform::AnimatorController> Controller(const std::string& idle) {
  auto controller = std::make_shared<platform::AnimatorController>();
  // The idle state's name is a parameter because passengers rest in "idle" and pedestrians in
  // "idle1".
  controller->AddLayer("Base").defaultState = idle;
  controller->AddState(0, idle, Clip("idle", true, 1.0f));
  controller->AddState(0, "walk", Clip("walk", true, 1.0f));
  controller->AddState(0, "sit", Clip("sit", true, 1.0f));
  // Only "run" ends by itself, after 0.5 seconds, and falls back to idle. "sit" loops, so a test
  // has to bring the animator out of it by hand.
  controller->AddState(0, "run", Clip("run", false, 0.5f)).exitTo = idle;
  return controller;
}

class Walkers : public testing_support::HeadlessEngine {
 protected:
  // The returned actor stands in its idle state with its follower switched off. The order matters:
  // everything is attached and the follower disabled before the person is activated, and one step
  // then lets the parts start.
  template <typename Actor>
  Actor* Walker(const std::string& idle) {
    // Made inactive, as a scene's objects are while it builds: the follower first starts when enabled.
    GameObject* person = engine.CreateGameObject("Orang");
    person->SetActive(false);
    GameObject* figure = engine.CreateGameObject("Figur", &person->transform());
    figure->AddComponent<platform::Animator>()->SetController(Controller(idle));
    auto* follower = person->AddComponent<game::SeatWaypointMover>();
    GameObject* route = engine.CreateGameObject("Rute");
    auto* path = route->AddComponent<platform::WaypointsHolder>();
    // A path 30 long keeps the follower under way for the two seconds or so that a test runs, so
    // that it does not stop by arriving.
    path->waypoints = {{Vec3(0.0f), "", ""}, {Vec3(0.0f, 0.0f, 30.0f), "", ""}};
    follower->waypointsHolder = path;
    follower->SetEnabled(false);
    Actor* actor = person->AddComponent<Actor>();
    person->SetActive(true);
    Step();
    return actor;
  }
  static std::string State(const game::WalkerActor& actor) { return actor.anim->GetCurrentStateInfo().name; }
};

// Nothing tells the passenger to walk: it reads the follower's movement and picks the state from
// it, within two steps in either direction.
TEST_F(Walkers, APassengerWalksWhileItsFollowerMovesAndWaitsWhenItStops) {
  auto* passenger = Walker<game::PenumpangMover>("idle");
  EXPECT_EQ(State(*passenger), "idle");
  passenger->waypointMover->SetEnabled(true);
  Step(2);
  EXPECT_EQ(State(*passenger), "walk");
  passenger->waypointMover->SetEnabled(false);
  Step(2);
  EXPECT_EQ(State(*passenger), "idle");
}

TEST_F(Walkers, SitWhileWalkingHoldsUntilTheAnimatorIsBackInIdle) {
  auto* passenger = Walker<game::PenumpangMover>("idle");
  passenger->waypointMover->SetEnabled(true);
  Step(2);
  // The request goes by name to the whole object, so this also checks that the actor answers to
  // "Sit".
  passenger->gameObject().SendMessage("Sit");
  Step(120);
  EXPECT_TRUE(passenger->inSpecialAction);
  EXPECT_EQ(State(*passenger), "sit") << "the walk does not take over while the follower moves";
  // This stands for the end of the action, as the looping "sit" has no exit of its own.
  passenger->anim->Play("idle");
  Step();
  // The return takes two steps: the first sees idle and clears the flag, and the walk is back
  // after the second.
  EXPECT_FALSE(passenger->inSpecialAction);
  Step();
  EXPECT_EQ(State(*passenger), "walk");
}

// The animator may still show idle when the walker first looks after the request (a request
// made while idle, before the animator has moved on): that idle is not the end of the action.
TEST_F(Walkers, ASpecialActionAskedForWhileIdleEndsOnlyAfterItWasShown) {
  for (const char* action : {"Sit", "Run"}) {
    SCOPED_TRACE(action);
    auto* passenger = Walker<game::PenumpangMover>("idle");
    passenger->gameObject().SendMessage(action);
    // Forcing idle before any step sets up the hard case, in which the walker's first look after
    // the request finds idle. It must show the action again and keep the flag, not take the action
    // as finished.
    passenger->anim->Play("idle");
    Step();
    EXPECT_TRUE(passenger->inSpecialAction);
    EXPECT_NE(State(*passenger), "idle");
  }
}

TEST_F(Walkers, APassengersRunEndsInIdleAndThenTheWalkResumes) {
  auto* passenger = Walker<game::PenumpangMover>("idle");
  passenger->waypointMover->SetEnabled(true);
  Step();
  passenger->Run();
  // The run lasts 0.5 seconds, or 30 frames. After 10 it must still show; after 70 in all it has
  // fallen back to idle, which ends the action and lets the walk resume.
  Step(10);
  EXPECT_EQ(State(*passenger), "run");
  Step(60);
  EXPECT_FALSE(passenger->inSpecialAction);
  EXPECT_EQ(State(*passenger), "walk");
}

// A pedestrian's Run() changes the state at once but leaves the flag alone, unlike a passenger's,
// while Sit() sets it for both.
TEST_F(Walkers, APedestrianWaitsInIdle1AndItsRunIsNoSpecialAction) {
  auto* walker = Walker<game::CharacterWalk>("idle1");
  EXPECT_EQ(State(*walker), "idle1");
  walker->Run();
  EXPECT_FALSE(walker->inSpecialAction);
  EXPECT_EQ(State(*walker), "run");
  walker->Sit();
  EXPECT_TRUE(walker->inSpecialAction);
}

TEST_F(Walkers, HilangHidesTheWalker) {
  auto* passenger = Walker<game::PenumpangMover>("idle");
  passenger->gameObject().SendMessage("Hilang");
  EXPECT_FALSE(passenger->gameObject().activeSelf());
}

// The seat paths of a bus with four seats, on an object tagged "Waypoint".
class SeatPaths : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    GameObject* bus = engine.CreateGameObject("Waypoint");
    bus->SetTag("Waypoint");
    seats = bus->AddComponent<game::WaypointManager>();
    // The manager has a separate field for each seat, so this table turns a seat number into its
    // field, seat 1 at index 0. Only four are filled; the others stay unset and stand for seats
    // without a path.
    platform::Ref<platform::WaypointsHolder>* slots[] = {&seats->waypoint1, &seats->waypoint2, &seats->waypoint3, &seats->waypoint4};
    for (int seat = 1; seat <= 4; ++seat) {
      auto* path = engine.CreateGameObject("waypoint" + std::to_string(seat), &bus->transform())->AddComponent<platform::WaypointsHolder>();
      // Each path has its seat number as z, which tells the paths apart, and x = -1, which lets
      // the mirroring test see a change of side.
      path->waypoints = {{Vec3(-1.0f, 0.0f, static_cast<float>(seat)), "", ""}};
      *slots[seat - 1] = path;
    }
    own = engine.CreateGameObject("Jalur")->AddComponent<platform::WaypointsHolder>();
    own->waypoints = {{Vec3(5.0f, 0.0f, 0.0f), "", ""}};
  }

  // The follower picks its path when it first starts, so path, role and seat are all set before it
  // is enabled. The object is activated with the follower off for the same reason. The result is
  // read without a step.
  platform::WaypointsHolder* PathTakenBy(int seat, bool passenger = true) {
    GameObject* person = engine.CreateGameObject("Penumpang");
    person->SetActive(false);
    auto* follower = person->AddComponent<game::SeatWaypointMover>();
    follower->SetEnabled(false);
    person->SetActive(true);
    follower->waypointsHolder = own;
    follower->penumpang = passenger;
    follower->tempatDuduk = seat;
    follower->SetEnabled(true);
    return follower->waypointsHolder.get();
  }

  game::WaypointManager* seats = nullptr;
  platform::WaypointsHolder* own = nullptr;
};

TEST_F(SeatPaths, AStartingPassengerTakesThePathOfItsSeatOrElseKeepsItsOwn) {
  struct Case {
    int seat;
    bool passenger;
    int path;  // 0: its own path
  };
  // Seat 0 means none was given and 11 is past the last one. Seat 3 does have a path, but the
  // follower is no passenger and must not take it.
  for (const Case c : {Case{1, true, 1}, Case{4, true, 4}, Case{0, true, 0}, Case{11, true, 0}, Case{3, false, 0},
                       // a seat this bus has no path for: the configured path, not none
                       Case{7, true, 0}, Case{10, true, 0}}) {
    SCOPED_TRACE(c.seat);
    EXPECT_EQ(PathTakenBy(c.seat, c.passenger), c.path == 0 ? own : seats->Path(c.path));
  }
}

TEST_F(SeatPaths, ATaggedObjectWithoutSeatPathsLeavesThePassengerItsOwnPath) {
  // Only the component is destroyed, so a search by tag still finds the object. The step lets the
  // destruction take effect before the follower looks.
  engine.Destroy(seats);
  Step();
  EXPECT_EQ(PathTakenBy(2), own);
}

TEST_F(SeatPaths, SeatsAreHandedOutFromTheFirstToTheLastThenNone) {
  for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(seats->TakeSeat(), seat);
  EXPECT_EQ(seats->TakeSeat(), 0);
  EXPECT_EQ(seats->SeatsTaken(), 4);
  // SeatCount() gives 4 because four paths are assigned, not the kSeats of a full bus.
  EXPECT_EQ(seats->SeatCount(), 4);
}

// The side is a state and not a toggle. From x = -1 the first call gives 1, the repeat must leave
// it at 1, and going back to the left restores -1. If each call flipped the path, the repeat would
// put it on the wrong side.
TEST_F(SeatPaths, TheKerbOnTheRightMirrorsEveryPathOnce) {
  seats->DoorSide(1.0f);
  seats->DoorSide(1.0f);
  EXPECT_FLOAT_EQ(seats->Path(2)->waypoints[0].position.x, 1.0f);
  seats->DoorSide(-1.0f);
  EXPECT_FLOAT_EQ(seats->Path(2)->waypoints[0].position.x, -1.0f);
}

}  // namespace
