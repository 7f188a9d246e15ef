/*
 * Checks the object pools: how copies are made ahead of time, handed out, taken back and cleared,
 * and how a pooled particle effect returns by itself. A registry component owns a list of pools
 * and finds them by label, ignoring case. Spawn takes an idle copy or makes one while the pool is
 * below its maximum, and Recycle switches the copy off and keeps it for the next hand-out.
 * Listeners on the copies write to a shared journal that shows which callbacks ran and when.
 * Destroyed objects are freed only when a frame runs, so several tests step the engine before they
 * count.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/render/particle_system.hpp"
#include "pools/i_pooled.hpp"
#include "pools/particle_system_recycler.hpp"
#include "pools/recycler_manager.hpp"
#include "support/headless_engine.hpp"

namespace {

using Orvik::RecycleBin;
using Orvik::RecyclerManager;
using platform::LogLevel;
using platform::Quat;
using platform::Vec3;

// Records whether the copy was active during each callback, written as 1 or 0. Both are expected
// to be 1: a spawn is announced after the copy is switched on, a return before it is switched off.
class Listener : public platform::Behaviour, public Orvik::IPooled {
 public:
  explicit Listener(testing_support::Journal* journal) : journal_(journal) {}
  void OnSpawn() override { journal_->push_back("spawn " + std::to_string(gameObject().activeSelf())); }
  void OnRecycle() override { journal_->push_back("recycle " + std::to_string(gameObject().activeSelf())); }

 private:
  testing_support::Journal* journal_;
};

// Marks a part that belongs to one hand-out only; the pool removes it when the copy comes back.
class PerHandOut : public platform::Component, public Orvik::IDiscardOnRecycle {};

class PoolsTest : public testing_support::HeadlessEngine {
 protected:
  // The factory builds in whichever engine it is given, so the same template also serves a test
  // with an engine of its own. It captures the fixture for the journal and must not outlive it.
  platform::Template CarTemplate() {
    return {"Traffic Car", [this](platform::Engine& e) {
              platform::GameObject* car = e.CreateGameObject("Traffic Car");
              car->AddComponent<Listener>(&journal);
              return car;
            }};
  }

  RecyclerManager* MakeRegistry(std::vector<RecycleBin> pools) {
    return engine.CreateGameObject("Pools")->AddComponent<RecyclerManager>(std::move(pools));
  }

  // A rotation about the y axis that differs from the identity, so a hand-out that ignored
  // rotation would be noticed.
  const Quat kTurned = Quat(Vec3(0.0f, 1.0f, 0.0f));
};

TEST_F(PoolsTest, PreWarmingMakesOneCopyAtOnceThenOnePerFrameUpToMaxItems) {
  // Asks for 5 copies ahead of time with a maximum of 3, so the maximum wins.
  RecyclerManager* registry = MakeRegistry({RecycleBin("Car1", 3, CarTemplate(), 5)});
  const RecycleBin& pool = registry->Pools[0];
  // The first count is taken before any frame, which shows that one copy exists as soon as the
  // registry does.
  std::vector<int> counts{pool.ObjectCount()};
  for (int i = 0; i < 5; ++i) {
    Step();
    counts.push_back(pool.ObjectCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3, 3}));
  EXPECT_EQ(pool.IdleCount(), 3u);
  // Idle copies are inactive, so the search has to include inactive objects.
  EXPECT_EQ(engine.FindObjectsOfType<Listener>(true).size(), 3u);
}

TEST_F(PoolsTest, EachPoolPreWarmsItselfAndAPoolOutsideTheRegistryIsRefused) {
  RecyclerManager* registry = MakeRegistry(
      {RecycleBin("Car1", 4, CarTemplate(), 1), RecycleBin("Car2", 4, CarTemplate(), 3), RecycleBin("Car3", 4, CarTemplate(), 2)});
  Step(4);
  EXPECT_EQ(registry->Pools[0].ObjectCount(), 1);
  EXPECT_EQ(registry->Pools[1].ObjectCount(), 3);
  EXPECT_EQ(registry->Pools[2].ObjectCount(), 2);

  platform::LogCapture log;
  RecycleBin outside("Car4", 4, CarTemplate(), 2);
  // Index 1 holds a different pool and index 7 is past the end. Both are refused with an error,
  // and pool 1 keeps its own 3 copies.
  for (std::size_t index : {std::size_t{1}, std::size_t{7}}) outside.InitPool(*registry, index);
  Step(3);
  EXPECT_EQ(log.Count(LogLevel::Error, "[RecyclerManager] Pool 'Car4' is not pool 1 of the registry; it is not pre-allocated"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "[RecyclerManager] Pool 'Car4' is not pool 7 of the registry; it is not pre-allocated"), 1u);
  EXPECT_EQ(outside.ObjectCount(), 0);
  EXPECT_EQ(registry->Pools[1].ObjectCount(), 3);
}

TEST_F(PoolsTest, LabelsDifferingOnlyInCaseKeepTheFirstPool) {
  // The capture has to exist before the registry, because the warning is logged while the registry
  // is being set up.
  platform::LogCapture log;
  RecyclerManager* registry = MakeRegistry({RecycleBin("Car1", 2, CarTemplate()), RecycleBin("CAR1", 2, CarTemplate())});
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "[RecyclerManager] Duplicated label detected (CAR1). Please provide diferent label names in your "
                      "pools, duplicated pool will be ignored."),
            1u);
  for (const char* label : {"car1", "CAR1", "Car1"}) {
    platform::GameObject* car = RecyclerManager::Spawn(engine, label, {}, {});
    ASSERT_NE(car, nullptr);
    // All three spellings lead to pool 0. The ignored pool stays in the list at index 1 but never
    // makes a copy.
    EXPECT_EQ(registry->IdinstanceToPoolid(car->instanceId()), 0);
    // Three hand-outs from a pool of 2 work only because each car is given back before the next.
    Orvik::ObjectPoolingExtentions::Recycle(car);
  }
  EXPECT_EQ(registry->Pools[1].ObjectCount(), 0);
}

TEST_F(PoolsTest, EmptyLabelIsSkippedWithItsWarning) {
  platform::LogCapture log;
  RecyclerManager* registry = MakeRegistry({RecycleBin("", 2, CarTemplate(), 2)});
  EXPECT_EQ(log.Count(LogLevel::Warning, "[RecyclerManager] Empty label detected, please specify a label for your Pools"), 1u);
  // Two copies were asked for, but a skipped pool makes none, however many frames pass.
  Step(3);
  EXPECT_EQ(registry->Pools[0].ObjectCount(), 0);
}

TEST_F(PoolsTest, UnknownLabelLogsItsErrorAndGivesNothing) {
  platform::LogCapture log;
  MakeRegistry({RecycleBin("Car1", 2, CarTemplate())});
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Bus9", {}, {}), nullptr);
  // The label appears in lower case because it is folded before the lookup.
  EXPECT_EQ(log.Count(LogLevel::Error, "Trying to get a Pool with label: 'bus9' That doesn't exists!"), 1u);
}

TEST_F(PoolsTest, HandOutPlacesActivatesAndNotifiesAndTakeBackUndoesIt) {
  MakeRegistry({RecycleBin("Car1", 2, CarTemplate())});
  platform::GameObject* car = RecyclerManager::Spawn(engine, "Car1", {5, 0, 7}, kTurned);
  ASSERT_NE(car, nullptr);
  // Attached after the hand-out, so it should be gone once the car is returned.
  car->AddComponent<PerHandOut>();
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(car->transform().position(), Vec3(5, 0, 7));
  // The dot product of two equal unit quaternions is 1, so this compares the rotations within a
  // tolerance.
  EXPECT_NEAR(glm::dot(car->transform().rotation(), kTurned), 1.0f, 1e-5f);
  journal.clear();
  Orvik::ObjectPoolingExtentions::Recycle(car);
  EXPECT_EQ(journal, (std::vector<std::string>{"recycle 1"}));
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(car->transform().position(), Vec3(0, 0, 0));
  // The part is no longer found straight after the return, without waiting for a frame.
  EXPECT_EQ(car->GetComponent<PerHandOut>(), nullptr);
  journal.clear();
  // The one idle copy is reused although the pool could still make a second.
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Car1", {1, 0, 0}, {}), car);
  EXPECT_EQ(journal, (std::vector<std::string>{"spawn 1"}));
}

TEST_F(PoolsTest, ExhaustedPoolGivesNothingUntilOneComesBackThenThatOne) {
  platform::LogCapture log;
  MakeRegistry({RecycleBin("Car1", 2, CarTemplate())});
  platform::GameObject* a = RecyclerManager::Spawn(engine, "Car1", {}, {});
  platform::GameObject* b = RecyclerManager::Spawn(engine, "Car1", {}, {});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Car1", {}, {}), nullptr);
  // Running out is an ordinary result: the caller gets null and nothing is logged, unlike an
  // unknown label.
  EXPECT_EQ(log.entries().size(), 0u);
  Orvik::ObjectPoolingExtentions::Recycle(a);
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Car1", {}, {}), a);
}

TEST_F(PoolsTest, IdleObjectsComeBackLastInFirstOut) {
  MakeRegistry({RecycleBin("Car1", 3, CarTemplate())});
  platform::GameObject* a = RecyclerManager::Spawn(engine, "Car1", {}, {});
  platform::GameObject* b = RecyclerManager::Spawn(engine, "Car1", {}, {});
  Orvik::ObjectPoolingExtentions::Recycle(a);
  Orvik::ObjectPoolingExtentions::Recycle(b);
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Car1", {}, {}), b);
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Car1", {}, {}), a);
}

TEST_F(PoolsTest, GivingBackTwiceChangesNothingAndThePoolEntryStays) {
  RecyclerManager* registry = MakeRegistry({RecycleBin("Car1", 2, CarTemplate())});
  platform::GameObject* car = RecyclerManager::Spawn(engine, "Car1", {}, {});
  Orvik::ObjectPoolingExtentions::Recycle(car);
  journal.clear();
  Orvik::ObjectPoolingExtentions::Recycle(car);
  EXPECT_TRUE(journal.empty());
  // A second entry for the same car would let two later hand-outs share one object.
  EXPECT_EQ(registry->Pools[0].IdleCount(), 1u);
  EXPECT_TRUE(Orvik::ObjectPoolingExtentions::IsOnPool(car));
  // The bin is compared by address, so the lookup has to return the registry's own pool and not a
  // copy of it.
  EXPECT_EQ(RecyclerManager::GetRecycleBin(car), &registry->Pools[0]);
}

TEST_F(PoolsTest, ObjectNoPoolMadeIsLeftActiveWhereItIs) {
  MakeRegistry({RecycleBin("Car1", 2, CarTemplate())});
  platform::GameObject* stranger = engine.CreateGameObject("Stranger");
  stranger->transform().SetPosition({3, 4, 5});
  // An object that no pool made is not switched off, moved or adopted.
  Orvik::ObjectPoolingExtentions::Recycle(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform().position(), Vec3(3, 4, 5));
  EXPECT_FALSE(Orvik::ObjectPoolingExtentions::IsOnPool(stranger));
  EXPECT_EQ(RecyclerManager::GetRecycleBin(stranger), nullptr);
}

TEST_F(PoolsTest, PoolWithoutItemsOrTemplateGivesNothing) {
  // Zero has a template but room for no copies, even though 3 are asked for ahead of time; Empty
  // has room but nothing to build from.
  MakeRegistry({RecycleBin("Zero", 0, CarTemplate(), 3), RecycleBin("Empty", 3, platform::Template{})});
  Step(3);
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Zero", {}, {}), nullptr);
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Empty", {}, {}), nullptr);
}

TEST_F(PoolsTest, CopiesGoUnderThePoolParent) {
  platform::GameObject* parent = engine.CreateGameObject("Traffic");
  RecyclerManager* registry = MakeRegistry({RecycleBin("Car1", 2, CarTemplate(), 1, &parent->transform())});
  // No step is needed, since the first copy is made at once.
  ASSERT_EQ(registry->Pools[0].ObjectCount(), 1);
  EXPECT_EQ(parent->transform().childCount(), 1u);
}

TEST_F(PoolsTest, ClearingForgetsOrDestroysTheIdleCopies) {
  struct Case {
    bool destroy;
    int countAfter;
    std::size_t objectsLeft;
  };
  // Forgotten copies stay alive and still count towards the pool's total, so 2 remain; destroyed
  // ones leave both counts at 0. In both cases nothing is idle afterwards.
  for (const Case& c : {Case{false, 2, 2}, Case{true, 0, 0}}) {
    // A separate engine for each case keeps the copies left over from the first out of the second
    // one's search.
    platform::Engine local;
    auto* registry = local.CreateGameObject("Pools")->AddComponent<RecyclerManager>(
        std::vector<RecycleBin>{RecycleBin("Car1", 2, CarTemplate(), 2)});
    local.Frame(1.0f / 60.0f);
    ASSERT_EQ(registry->Pools[0].ObjectCount(), 2);
    registry->Pools[0].ClearRecycleBin(c.destroy);
    // Destruction takes effect with the frame, so the objects are counted after it.
    local.Frame(1.0f / 60.0f);
    EXPECT_EQ(registry->Pools[0].ObjectCount(), c.countAfter);
    EXPECT_EQ(registry->Pools[0].IdleCount(), 0u);
    EXPECT_EQ(local.FindObjectsOfType<Listener>(true).size(), c.objectsLeft);
  }
}

TEST_F(PoolsTest, WithoutARegistryInstanceLogsItsErrorAndSpawnGivesNothing) {
  platform::LogCapture log;
  EXPECT_EQ(RecyclerManager::Spawn(engine, "Car1", {}, {}), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "No RecyclerManager instance found in the scene"), 1u);
}

TEST_F(PoolsTest, CopyDestroyedWhileIdleNoLongerCounts) {
  RecyclerManager* registry = MakeRegistry({RecycleBin("Car1", 1, CarTemplate(), 1)});
  platform::GameObject* copy = &engine.FindObjectOfType<Listener>(true)->gameObject();
  // The id is saved now because the pointer must not be followed once the copy has been freed.
  const std::uint64_t oldId = copy->instanceId();
  engine.Destroy(copy);
  Step();
  // With a maximum of 1, a new copy can be made only if the destroyed one has stopped counting.
  platform::GameObject* fresh = RecyclerManager::Spawn(engine, "Car1", {}, {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->instanceId(), oldId);
  EXPECT_EQ(registry->Pools[0].ObjectCount(), 1);
}

}  // namespace

namespace {

// Says which of several listeners on one copy heard a hand-out or a return.
class Tagged : public platform::Behaviour, public Orvik::IPooled {
 public:
  Tagged(testing_support::Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnSpawn() override { journal_->push_back(tag_ + " spawn"); }
  void OnRecycle() override { journal_->push_back(tag_ + " recycle"); }

 private:
  testing_support::Journal* journal_;
  std::string tag_;
};

// Takes no part in pooling. Freeing it changes the copy's set of components without touching any
// listener.
class Plain : public platform::Component {};

// The components of a copy change while it is out; the pool answers as a fresh look would.
TEST_F(PoolsTest, ComponentsChangedWhileOutAreHeardAndDiscardedOnReturn) {
  // One row says what the template contains, what happens to the car while it is out, and which
  // callbacks must follow.
  struct Case {
    const char* name;
    bool listenerInTemplate;
    bool discardInTemplate;
    std::function<void(platform::GameObject&)> whileOut;
    std::vector<std::string> heard;  // on the return and the next hand-out
  };
  // Tag A comes from the template and tag B is attached while the car is out. The second and third
  // rows differ only in the step between destroying A and adding B: a listener waiting to be freed
  // must stay as silent as one already gone. In the last row A survives and has to be heard
  // although another component has vanished.
  const std::vector<Case> cases = {
      {"listener attached while out", false, false,
       [this](platform::GameObject& car) { car.AddComponent<Tagged>(&journal, "B"); },
       {"B recycle", "B spawn"}},
      {"first listener destroyed and freed, another attached", true, false,
       [this](platform::GameObject& car) {
         engine.Destroy(car.GetComponent<Tagged>());
         Step();
         car.AddComponent<Tagged>(&journal, "B");
       },
       {"B recycle", "B spawn"}},
      {"first listener destroyed but not freed yet, another attached", true, false,
       [this](platform::GameObject& car) {
         engine.Destroy(car.GetComponent<Tagged>());
         car.AddComponent<Tagged>(&journal, "B");
       },
       {"B recycle", "B spawn"}},
      {"a part of the template freed, a one-hand-out part attached", true, true,
       [this](platform::GameObject& car) {
         engine.Destroy(car.GetComponent<Plain>());
         Step();
         car.AddComponent<PerHandOut>();
       },
       {"A recycle", "A spawn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::Template source{"Car", [&](platform::Engine& e) {
                                      platform::GameObject* car = e.CreateGameObject("Car");
                                      if (c.listenerInTemplate) car->AddComponent<Tagged>(&journal, "A");
                                      car->AddComponent<Plain>();
                                      if (c.discardInTemplate) car->AddComponent<PerHandOut>();
                                      return car;
                                    }};
    // With a maximum of 1, the second hand-out can only give back the same car, so both callbacks
    // come from the copy that was changed.
    RecycleBin pool("Car", 1, source);
    RecyclerManager* registry = MakeRegistry({});
    // The pool is not in the registry's list, so the test calls this itself before the first
    // hand-out.
    pool.InitPool(*registry, 0);
    platform::GameObject* car = pool.Spawn({}, {});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<PerHandOut>(), nullptr);  // a template's one-hand-out part goes at once
    c.whileOut(*car);
    // Drops what the first hand-out wrote, so only the return and the next hand-out are compared.
    journal.clear();
    pool.Recycle(car);
    EXPECT_EQ(car->GetComponent<PerHandOut>(), nullptr);
    EXPECT_EQ(pool.Spawn({}, {}), car);
    EXPECT_EQ(journal, c.heard);
    engine.Destroy(&registry->gameObject());
    pool.ClearRecycleBin(true);
    Step();
  }
}

}  // namespace

namespace {

// Runs a particle effect through a pool. The recycler component on its root starts the effect on
// hand-out, stops it on return and gives it back once its time is up.
class PooledEffects : public testing_support::HeadlessEngine {
 protected:
  static constexpr float kTimeOut = 1.0f;

  // Neither system plays on awake, so playing has to come from the hand-out. Particles live far
  // longer than the runs below, so a count of 0 after a return means they were cleared and did not
  // simply expire.
  platform::Template EffectTemplate() {
    return {"Sparks", [](platform::Engine& e) {
              platform::GameObject* root = e.CreateGameObject("Sparks");
              auto* system = root->AddComponent<platform::ParticleSystem>();
              system->playOnAwake = false;
              system->rateOverTime = 20.0f;
              system->startLifetime = platform::Vec2(10.0f);
              e.CreateGameObject("Glow", &root->transform())->AddComponent<platform::ParticleSystem>()->playOnAwake = false;
              root->AddComponent<Orvik::ParticleSystemRecycler>()->TimeOut = kTimeOut;
              return root;
            }};
  }

  Orvik::RecyclerManager* registry = nullptr;
  void SetUp() override {
    // Nothing is made ahead of time, so the first hand-out builds the effect.
    registry = engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(
        std::vector<Orvik::RecycleBin>{Orvik::RecycleBin("Sparks", 2, EffectTemplate(), 0)});
  }
  // The label is in lower case while the pool is named Sparks, which works because case is
  // ignored.
  platform::GameObject* HandOut() { return Orvik::RecyclerManager::Spawn(engine, "sparks", platform::Vec3(3, 0, 0), platform::Quat(1, 0, 0, 0)); }
  // Turns seconds into steps at 60 a second. Adding a half rounds to the nearest step, so a
  // product just under 36 does not become 35.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(PooledEffects, HandOutPlaysTheEffectAndItsChildren) {
  platform::GameObject* effect = HandOut();
  ASSERT_NE(effect, nullptr);
  // The search covers the root's own system as well as the child's.
  for (auto* system : effect->GetComponentsInChildren<platform::ParticleSystem>()) EXPECT_TRUE(system->isPlaying());
  Run(0.5f);
  EXPECT_GT(effect->GetComponent<platform::ParticleSystem>()->particleCount(), 0u);
}

TEST_F(PooledEffects, TakeBackStopsItAndClearsItsParticles) {
  platform::GameObject* effect = HandOut();
  Run(0.5f);
  Orvik::ObjectPoolingExtentions::Recycle(effect);
  EXPECT_FALSE(effect->activeSelf());
  // The effect is inactive by now, so inactive objects have to be included or the loop would check
  // nothing.
  for (auto* system : effect->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0u) << "no old sparks on the next hand-out";
  }
}

TEST_F(PooledEffects, IsGivenBackAfterItsTimeOutAndEachHandOutWaitsAfresh) {
  platform::GameObject* effect = HandOut();
  Run(kTimeOut * 0.6f);
  Orvik::ObjectPoolingExtentions::Recycle(effect);
  EXPECT_EQ(HandOut(), effect) << "last in, first out";
  // That makes 72 steps since the first hand-out but 36 since the second. A wait left over from
  // the first would have ended at 60 and switched the effect off.
  Run(kTimeOut * 0.6f);
  EXPECT_TRUE(effect->activeSelf()) << "the first hand-out's wait was cancelled";
  // Another 30 steps bring the second wait to 66, past its 60, so the effect has gone back to the
  // pool.
  Run(kTimeOut * 0.5f);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(registry->Pools[0].IdleCount(), 1u);
}

}  // namespace
