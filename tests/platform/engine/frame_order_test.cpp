/*
 * Pins down the order of phases within a frame and how game time, real time and the fixed physics
 * clock relate. Recorder components, a system and a coroutine write into one shared journal, which
 * is then compared as a whole.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;

class FrameOrder : public testing_support::HeadlessEngine {};

class DrawProbe : public platform::EngineSystem {
 public:
  explicit DrawProbe(Journal& journal) : journal_(journal) {}
  void FixedStep(float) override { journal_.push_back("simulate"); }
  void Draw() override { journal_.push_back("draw"); }

 private:
  Journal& journal_;
};

Routine EveryPhase(Recorder& r) {
  for (;;) {
    // Resumes after Update and before LateUpdate of the next frame, whereas EndOfFrame resumes
    // after drawing.
    co_await NextFrame{};
    r.Note("routine");
    co_await EndOfFrame{};
    r.Note("endOfFrame");
  }
}

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
  DrawProbe probe(journal);
  engine.AddSystem(&probe);
  engine.time().fixedDeltaTime = kFrame;  // exactly one physics step per frame

  auto* recorder = engine.CreateGameObject("A")->AddComponent<Recorder>(journal, "A");
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
  journal.clear();

  Step();  // first frame: Start before the first Update, no FixedUpdate yet
  recorder->StartRoutine(EveryPhase(*recorder));
  Step();
  // The physics phase comes before Start, so in the first frame the system simulates but A gets no
  // FixedUpdate yet. The second frame shows the full order.
  EXPECT_EQ(journal, (Journal{"simulate", "A.Start", "A.Update", "A.LateUpdate", "draw",
                              "A.FixedUpdate", "simulate", "A.Update", "A.routine", "A.LateUpdate", "draw",
                              "A.endOfFrame"}));
  // The probe lives on this test's stack and the engine outlives it, so it must be taken out
  // before the test returns.
  engine.RemoveSystem(&probe);
}

TEST_F(FrameOrder, PhysicsStepsFollowTheFixedClock) {
  engine.CreateGameObject("A")->AddComponent<Recorder>(journal, "A");
  Step(60);  // one second at 1/60 s: fifty steps of 1/50 s
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.FixedUpdate"), 50);
  EXPECT_NEAR(engine.time().time, 1.0, 1e-6);
  EXPECT_EQ(engine.time().frameCount, 60);
}

TEST_F(FrameOrder, ASlowFrameIsBoundedByTheMaximumDelta) {
  engine.CreateGameObject("A")->AddComponent<Recorder>(journal, "A");
  Step();
  journal.clear();
  engine.Frame(5.0f);  // a stall of five seconds
  // 17 steps of 0.02 s cover 0.34 s; without the bound, five seconds would need 250 steps.
  EXPECT_LE(std::count(journal.begin(), journal.end(), "A.FixedUpdate"), 17);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, engine.time().maximumDeltaTime);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 5.0f);
}

TEST_F(FrameOrder, OnlyOverriddenHooksAreScheduled) {
  struct OnlyUpdate : platform::Behaviour {
    void Update() override {}
  };
  struct Nothing : platform::Behaviour {};
  EXPECT_EQ(platform::HooksOf<OnlyUpdate>(), platform::kHookUpdate);
  EXPECT_EQ(platform::HooksOf<Nothing>(), 0u);
  // The mask covers per-frame hooks: Recorder also has Awake, OnEnable and Start, and none of them
  // adds a bit.
  EXPECT_EQ(platform::HooksOf<Recorder>(), platform::kHookUpdate | platform::kHookLateUpdate | platform::kHookFixedUpdate);
}

TEST_F(FrameOrder, TimeScaleSlowsGameTimeButNotRealTime) {
  engine.time().timeScale = 0.5f;
  Step(60);
  EXPECT_NEAR(engine.time().time, 0.5, 1e-5);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-5);
}

}  // namespace
}  // namespace engine_test
