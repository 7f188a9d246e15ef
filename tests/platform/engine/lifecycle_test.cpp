/*
 * Follows behaviours from waking to destruction, including changes made while a frame is running.
 * Awake and OnEnable run inside the call that adds or activates, Start waits for the next frame,
 * and destruction hides an object at once but runs its last hooks at the end of the frame.
 * OnUpdate injects an action into the middle of the update phase, and Recorder journals the hooks
 * that result. Since updates follow the order in which behaviours started, the order of creation
 * in these tests matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::Behaviour;
using platform::GameObject;
using platform::Ref;

class Lifecycle : public testing_support::HeadlessEngine {
 protected:
  // These cases are about the per-frame hooks: keep physics steps out of the journal.
  void SetUp() override { engine.time().fixedDeltaTime = 100.0f; }
};

/// Runs a callback in its Update.
class OnUpdate : public Behaviour {
 public:
  explicit OnUpdate(std::function<void()> action) : action_(std::move(action)) {}
  void Update() override {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  GameObject* host = engine.CreateGameObject("Host");
  bool added = false;
  host->AddComponent<OnUpdate>([&] {
    // The action runs in each frame, so without this flag the second frame would add another
    // Recorder and spoil the journal.
    if (added) return;
    added = true;
    host->AddComponent<Recorder>(journal, "New");
  });
  Step();
  // The new component also misses this frame's LateUpdate, because it has not started yet.
  EXPECT_EQ(journal, (Journal{"New.Awake", "New.OnEnable"}));
  Step();
  EXPECT_EQ(journal, (Journal{"New.Awake", "New.OnEnable", "New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBeforeItsFirstFrameStartsOnlyWhenEnabled) {
  auto* r = engine.CreateGameObject("A")->AddComponent<Recorder>(journal, "A");
  r->SetEnabled(false);
  Step(2);
  // Awake and OnEnable ran inside AddComponent, before it was disabled. The two frames added
  // nothing, and Start stays pending until it is enabled again.
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable"}));
  journal.clear();
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(journal, (Journal{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
  GameObject* parent = engine.CreateGameObject("Parent");
  parent->SetActive(false);
  GameObject* child = engine.CreateGameObject("Child", &parent->transform());
  child->AddComponent<Recorder>(journal, "Child");
  Step();
  // Under an inactive parent even Awake is held back. The child's own flag stays true, so
  // activating the parent is enough to wake it.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"Child.Awake", "Child.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(journal.back(), "Child.OnDisable");
  journal.clear();
  Step();
  EXPECT_TRUE(journal.empty()) << "an inactive object gets no per-frame hooks";
}

TEST_F(Lifecycle, DestroyedObjectReadsAsNothingAtOnceAndIsGoneAtTheEndOfTheFrame) {
  // Update order is the order behaviours started: killer, victim, observer.
  Ref<GameObject> victim_ref;
  // Created first so that it updates before the victim. victim_ref is captured by reference and
  // filled in further down, before the first frame runs.
  engine.CreateGameObject("Killer")->AddComponent<OnUpdate>([&] {
    if (engine.time().frameCount == 2) engine.Destroy(victim_ref.get());
  });
  GameObject* victim = engine.CreateGameObject("Victim");
  victim->AddComponent<Recorder>(journal, "Victim");
  victim_ref = victim;
  Ref<Recorder> recorder_ref = victim->GetComponent<Recorder>();
  bool observed = false;
  engine.CreateGameObject("Observer")->AddComponent<OnUpdate>([&] {
    if (engine.time().frameCount != 2) return;
    observed = true;
    EXPECT_FALSE(victim_ref) << "destroyed earlier this frame";
    EXPECT_FALSE(recorder_ref);
    EXPECT_EQ(engine.Find("Victim"), nullptr);
    // The killer and the observer: the victim has left the count although its last hooks are still
    // to come.
    EXPECT_EQ(engine.objectCount(), 2u);
  });
  Step();
  journal.clear();
  Step();
  EXPECT_TRUE(observed);
  // The victim's own hooks after its destruction did not run; its last ones came at the end.
  EXPECT_EQ(journal, (Journal{"Victim.OnDisable", "Victim.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 2u);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildren) {
  GameObject* parent = engine.CreateGameObject("Parent");
  GameObject* child = engine.CreateGameObject("Child", &parent->transform());
  child->AddComponent<Recorder>(journal, "Child");
  Ref<GameObject> child_ref = child;
  engine.Destroy(parent);
  // Checked before any frame has run: the child's reference goes dead together with its parent.
  EXPECT_FALSE(child_ref);
  Step();
  // The child never lived through a frame, so Start is missing, yet OnDisable still pairs with
  // OnEnable.
  EXPECT_EQ(journal, (Journal{"Child.Awake", "Child.OnEnable", "Child.OnDisable", "Child.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyInsideOnDestroyIsCarriedOutInTheSameFrame) {
  GameObject* first = engine.CreateGameObject("First");
  GameObject* second = engine.CreateGameObject("Second");
  Ref<GameObject> second_ref = second;
  struct Chain : Behaviour {
    Ref<GameObject> next;
    // Runs while destroyed objects are being cleared away, so that pass has to pick up additions
    // made meanwhile.
    void OnDestroy() override { engine().Destroy(next.get()); }
  };
  first->AddComponent<Chain>()->next = second;
  engine.Destroy(first);
  // A single frame must remove both objects.
  Step();
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  GameObject* object = engine.CreateGameObject("A");
  auto* recorder = object->AddComponent<Recorder>(journal, "A");
  engine.Destroy(recorder);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "lookups skip it at once";
  Step();
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_TRUE(object->components().empty());
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> ref = engine.CreateGameObject("A");
  engine.Destroy(ref.get(), 0.5f);
  // 29 frames are 0.483 s and 31 are 0.517 s. The test steps over frame 30, where rounding could
  // tip the result either way.
  Step(29);
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, EnablingDuringUpdateTakesEffectNextFrame) {
  GameObject* object = engine.CreateGameObject("A");
  auto* late = engine.CreateGameObject("B")->AddComponent<Recorder>(journal, "B");
  Step();
  late->SetEnabled(false);
  journal.clear();
  object->AddComponent<OnUpdate>([&] { late->SetEnabled(true); });
  Step();  // B is re-enabled during A's Update: OnEnable now, its Update from the next frame
  // LateUpdate is a later phase and already includes B in this frame. Start is not repeated, as B
  // started before it was disabled.
  EXPECT_EQ(journal, (Journal{"B.OnEnable", "B.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationDuringIterationStopsLaterHooksThatFrame) {
  auto* victim = engine.CreateGameObject("Victim")->AddComponent<Recorder>(journal, "Victim");
  GameObject* first = engine.CreateGameObject("First");
  Step();
  // Added after the victim has started, so it updates second and the victim's own Update still
  // gets through.
  first->AddComponent<OnUpdate>([&] { victim->gameObject().SetActive(false); });
  journal.clear();
  Step();
  EXPECT_EQ(journal, (Journal{"Victim.Update", "Victim.OnDisable"})) << "no LateUpdate after deactivation";
}

TEST_F(Lifecycle, EngineTeardownRunsTheLastHooks) {
  // Declared outside the block because the recorder still writes to it while the engine is being
  // destroyed.
  Journal local;
  {
    platform::Engine other;
    other.CreateGameObject("A")->AddComponent<Recorder>(local, "A");
    other.Frame(kFrame);
  }
  EXPECT_EQ(local.back(), "A.OnDestroy");
}

}  // namespace
}  // namespace engine_test
