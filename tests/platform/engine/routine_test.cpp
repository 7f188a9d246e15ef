/*
 * Checks how routines started on a behaviour advance, wait, nest and stop as frames pass. Small
 * coroutines mark their progress in the fixture's journal, and the tests compare it after a known
 * number of Step calls. StartRoutine runs the body up to its first wait before it returns, and
 * later parts run inside Step. The size of engine.routines() shows whether a stopped or finished
 * routine left anything behind.
 */
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::Behaviour;
using platform::EndOfFrame;
using platform::GameObject;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::Seconds;
using platform::Until;

class Routines : public testing_support::HeadlessEngine {
 protected:
  Behaviour* MakeOwner(const char* name = "Owner") {
    return engine.CreateGameObject(name)->AddComponent<Behaviour>();
  }
};

// The journal is a reference kept in the coroutine frame, so it must live as long as the routine.
// With frames = 3 the start writes "step 0", two frames write "step 1" and "step 2", and the third
// writes "done".
Routine CountFrames(Journal& journal, int frames) {
  for (int i = 0; i < frames; ++i) {
    journal.push_back("step " + std::to_string(i));
    co_await NextFrame{};
  }
  journal.push_back("done");
}

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame) {
  Behaviour* owner = MakeOwner();
  RoutineHandle handle = owner->StartRoutine(CountFrames(journal, 3));
  EXPECT_EQ(journal, (Journal{"step 0"}));
  EXPECT_TRUE(owner->IsRunning(handle));
  Step();
  EXPECT_EQ(journal.back(), "step 1");
  Step(2);
  EXPECT_EQ(journal.back(), "done");
  EXPECT_FALSE(owner->IsRunning(handle));
  EXPECT_EQ(engine.routines().size(), 0u);
}

Routine WaitSeconds(Journal& journal, double seconds) {
  co_await Seconds{seconds};
  journal.push_back("waited");
}

// Both waits start together, so the journal's size tells which have ended: the zero wait after one
// frame, the half second after about thirty.
TEST_F(Routines, SecondsWaitForScaledGameTimeAndAtLeastOneFrame) {
  Behaviour* owner = MakeOwner();
  owner->StartRoutine(WaitSeconds(journal, 0.5));
  owner->StartRoutine(WaitSeconds(journal, 0.0));
  EXPECT_TRUE(journal.empty()) << "a zero wait still waits for the next frame";
  Step();
  EXPECT_EQ(journal.size(), 1u);
  Step(28);  // 29 frames: 0.483 s
  EXPECT_EQ(journal.size(), 1u);
  // 31 frames make 0.517 s. Going one frame past the exact 30 keeps rounding in the summed time
  // from deciding the result.
  Step(2);
  EXPECT_EQ(journal.size(), 2u);
}

// At half scale a frame adds 1/120 s of game time: 59 frames give 0.492 s, still short of 0.5, and
// 61 give 0.508 s.
TEST_F(Routines, SecondsStretchWithTheTimeScale) {
  engine.time().timeScale = 0.5f;
  MakeOwner()->StartRoutine(WaitSeconds(journal, 0.5));
  Step(59);
  EXPECT_TRUE(journal.empty());
  Step(2);
  EXPECT_EQ(journal.size(), 1u);
}

// The predicate captures the caller's flag by reference, so a change made between frames is seen
// at the next check. The flag must outlive the routine.
Routine WaitUntil(Journal& journal, const bool& flag) {
  co_await Until{[&flag] { return flag; }};
  journal.push_back("flag");
}

TEST_F(Routines, UntilChecksOncePerFrameAndGoesOnAtOnceWhenAlreadyTrue) {
  bool flag = false;
  Behaviour* owner = MakeOwner();
  owner->StartRoutine(WaitUntil(journal, flag));
  Step(3);
  EXPECT_TRUE(journal.empty());
  flag = true;
  Step();
  EXPECT_EQ(journal.size(), 1u);
  // The flag is already true here, so the body runs to its end inside StartRoutine and no Step is
  // needed.
  owner->StartRoutine(WaitUntil(journal, flag));
  EXPECT_EQ(journal.size(), 2u);
}

Routine Child(Journal& journal, int frames) {
  journal.push_back("child start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  journal.push_back("child end");
}

// Awaiting another Routine runs the child in place. The parent goes on in the same step in which
// the child ends, without losing a frame.
Routine Parent(Journal& journal, int child_frames) {
  journal.push_back("parent start");
  co_await Child(journal, child_frames);
  journal.push_back("parent end");
}

TEST_F(Routines, AwaitingAChildResumesWhenItEnds) {
  Behaviour* owner = MakeOwner();
  owner->StartRoutine(Parent(journal, 2));
  EXPECT_EQ(journal, (Journal{"parent start", "child start"}));
  Step();
  EXPECT_EQ(journal.size(), 2u);
  Step();
  EXPECT_EQ(journal, (Journal{"parent start", "child start", "child end", "parent end"}));
  // Parent and child must both be gone, as a finished child left in the list would be counted
  // here.
  EXPECT_EQ(engine.routines().size(), 0u);
}

// With zero frames the child never waits, so all four entries are written before StartRoutine
// returns.
TEST_F(Routines, AChildThatEndsAtOnceDoesNotSuspendTheParent) {
  MakeOwner()->StartRoutine(Parent(journal, 0));
  EXPECT_EQ(journal, (Journal{"parent start", "child start", "child end", "parent end"}));
}

// Three owners run long routines, and each is then shut off in a different way. The 100 frames
// make sure none of them ends by itself during the test.
TEST_F(Routines, DeactivatingOrDestroyingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
  Behaviour* a = MakeOwner("A");
  Behaviour* b = MakeOwner("B");
  Behaviour* c = MakeOwner("C");
  RoutineHandle ha = a->StartRoutine(CountFrames(journal, 100));
  RoutineHandle hb = b->StartRoutine(Parent(journal, 100));
  RoutineHandle hc = c->StartRoutine(CountFrames(journal, 100));
  a->gameObject().SetActive(false);
  engine.Destroy(&b->gameObject());
  c->SetEnabled(false);
  EXPECT_FALSE(a->IsRunning(ha));
  // Asked of the engine and not of b, because b's object has just been destroyed.
  EXPECT_FALSE(engine.routines().IsRunning(hb));
  EXPECT_TRUE(c->IsRunning(hc));
  Step();
  EXPECT_EQ(engine.routines().size(), 1u) << "the parent's child went with it";
}

// Switches its owner off from inside a running step. The step must reach its next co_await, since
// a coroutine can't be dropped halfway through its own code, and the entry after that wait must
// not appear.
Routine DeactivateSelf(Behaviour& owner, Journal& journal) {
  journal.push_back("before");
  co_await NextFrame{};
  owner.gameObject().SetActive(false);
  journal.push_back("after deactivation, same step");
  co_await NextFrame{};
  journal.push_back("never");
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectFinishesItsStepAndStops) {
  Behaviour* owner = MakeOwner();
  owner->StartRoutine(DeactivateSelf(*owner, journal));
  // The first frame does the deactivation; the other two would give "never" its chance to show up.
  Step(3);
  EXPECT_EQ(journal, (Journal{"before", "after deactivation, same step"}));
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(Routines, StopRoutineStopsOnlyThatOne) {
  Behaviour* owner = MakeOwner();
  RoutineHandle first = owner->StartRoutine(CountFrames(journal, 100));
  RoutineHandle second = owner->StartRoutine(CountFrames(journal, 100));
  owner->StopRoutine(first);
  EXPECT_FALSE(owner->IsRunning(first));
  EXPECT_TRUE(owner->IsRunning(second));
  owner->StopAllRoutines();
  EXPECT_EQ(engine.routines().size(), 0u);
  owner->StopRoutine(first);  // stopping twice is harmless
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  platform::LogCapture log;
  Behaviour* owner = MakeOwner();
  owner->gameObject().SetActive(false);
  // The refused start returns a handle that tests false. The empty journal shows that calling
  // CountFrames only creates the coroutine: not even "step 0" runs until a routine is accepted.
  EXPECT_FALSE(owner->StartRoutine(CountFrames(journal, 1)));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

// Waits a frame first, so the exception is thrown inside Step and not out of StartRoutine.
Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(Routines, AnExceptionEndsOnlyItsRoutineAndIsLogged) {
  platform::LogCapture log;
  Behaviour* owner = MakeOwner();
  owner->StartRoutine(Throws());
  RoutineHandle other = owner->StartRoutine(CountFrames(journal, 5));
  Step();
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_TRUE(owner->IsRunning(other));
}

Routine EndOfFrameTwice(Journal& journal) {
  co_await EndOfFrame{};
  journal.push_back("end 1");
  co_await EndOfFrame{};
  journal.push_back("end 2");
}

// The second wait begins during the end of frame 1. It must hold until the end of frame 2 and not
// be served again in the same pass.
TEST_F(Routines, EndOfFrameWaitsForTheEndOfTheCurrentFrameEachTime) {
  MakeOwner()->StartRoutine(EndOfFrameTwice(journal));
  Step();
  EXPECT_EQ(journal, (Journal{"end 1"}));
  Step();
  EXPECT_EQ(journal, (Journal{"end 1", "end 2"}));
}

TEST_F(Routines, StoppingOneEndOfFrameWaiterLeavesTheOthersWaiting) {
  Behaviour* owner = MakeOwner();
  RoutineHandle stopped = owner->StartRoutine(EndOfFrameTwice(journal));
  owner->StartRoutine(EndOfFrameTwice(journal));
  owner->StopRoutine(stopped);
  Step(2);
  // Exactly one pair of entries: a stopped routine that still ran would write each of them twice.
  EXPECT_EQ(journal, (Journal{"end 1", "end 2"}));
}

}  // namespace
}  // namespace engine_test
