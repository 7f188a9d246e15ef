/*
 * Checks which trigger hooks are called, on which object and in what order, while a visitor goes
 * into and out of a trigger zone. Recorders on both objects append to one shared journal, so the
 * order of its lines is the order of the calls. Moving the visitor only sets its transform; the
 * tests then run steps before they look for events. Switching an object off is the exception, as
 * its Exit is expected without a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.hpp"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::RigidBody;
using ::testing::ElementsAre;

class Triggers : public PhysicsScene {
 protected:
  // A static trigger zone at the origin and a kinematic visitor out of it, both recording.
  void SetUp() override {
    zone = engine.CreateGameObject("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    zone->AddComponent<TriggerRecorder>(journal, "zone");
    // The default mass gives it a body. At x = 10 its box starts at 9.5, well outside the zone,
    // which ends at x = 2.
    visitor = Box("Visitor", {10, 0, 0});
    visitor->GetComponent<RigidBody>()->SetIsKinematic(true);
    visitor->AddComponent<TriggerRecorder>(journal, "visitor");
    Steps(1);
  }

  void MoveVisitor(const platform::Vec3& to) { visitor->transform().SetPosition(to); }

  GameObject* zone = nullptr;
  GameObject* visitor = nullptr;
};

TEST_F(Triggers, EnterStayExitReachBothObjectsInOrder) {
  MoveVisitor({0, 0, 0});
  // The first step inside gives Enter and the second gives Stay. After the move out, the first
  // step gives Exit and the second adds nothing.
  Steps(2);
  MoveVisitor({10, 0, 0});
  Steps(2);
  EXPECT_THAT(journal, ElementsAre("zone Enter Visitor", "visitor Enter Zone", "zone Stay Visitor",
                                   "visitor Stay Zone", "zone Exit Visitor", "visitor Exit Zone"));
}

TEST_F(Triggers, DestroyingAnObjectInsideGivesExit) {
  MoveVisitor({0, 0, 0});
  Steps(1);
  journal.clear();
  engine.Destroy(visitor);
  Steps(2);
  // The visitor's recorder goes with it, so only the zone hears the Exit.
  EXPECT_THAT(journal, ElementsAre("zone Exit Visitor"));
}

TEST_F(Triggers, DeactivatingAnObjectInsideGivesExitAtOnce) {
  MoveVisitor({0, 0, 0});
  Steps(1);
  journal.clear();
  visitor->SetActive(false);
  // Checked before any step runs. The inactive visitor gets no Exit of its own.
  EXPECT_THAT(journal, ElementsAre("zone Exit Visitor"));
  visitor->SetActive(true);
  Steps(1);
  // Switched on while still inside, it enters afresh, and both sides are told.
  EXPECT_THAT(journal, ElementsAre("zone Exit Visitor", "zone Enter Visitor", "visitor Enter Zone"));
}

TEST_F(Triggers, DestroyFromInsideACallbackIsSafe) {
  class Eater : public platform::Behaviour {
   public:
    // Destroys the visitor while the Enter events are still being handed out.
    void OnTriggerEnter(platform::Collider& other) override { engine().Destroy(&other.gameObject()); }
  };
  zone->AddComponent<Eater>();
  MoveVisitor({0, 0, 0});
  Steps(3);
  // The visitor never hears its own Enter, yet the zone's Enter is still paired with an Exit.
  EXPECT_THAT(journal, ElementsAre("zone Enter Visitor", "zone Exit Visitor"));
}

TEST_F(Triggers, ColliderOnAChildReportsToTheBodyObjectToo) {
  GameObject* sensor = engine.CreateGameObject("Sensor", &visitor->transform());
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  GameObject* marker = engine.CreateGameObject("Marker");
  marker->transform().SetPosition({20, 0, 0});
  auto* marker_box = marker->AddComponent<BoxCollider>();
  marker_box->SetIsTrigger(true);
  Steps(1);
  journal.clear();
  MoveVisitor({20, 0, 0});
  // The marker has no recorder, so the journal shows the visitor's side alone.
  Steps(1);
  // The visitor's own box and its child sensor both touch the marker.
  EXPECT_THAT(journal, ElementsAre("visitor Enter Marker", "visitor Enter Marker"));
}

// Both boxes overlap at the origin, but neither object has a body.
TEST_F(Triggers, TriggersWithoutABodyDoNotSeeEachOther) {
  GameObject* other = engine.CreateGameObject("Other");
  auto* box = other->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  Steps(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, FallingBodyEntersAndLeaves) {
  visitor->GetComponent<RigidBody>()->SetIsKinematic(false);
  MoveVisitor({0, 4, 0});
  Steps(100);
  // The number of Stay lines depends on the fall, so only the first and last lines are fixed.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.front(), "zone Enter Visitor");
  EXPECT_EQ(journal.back(), "visitor Exit Zone");
}

}  // namespace
}  // namespace physics_test
