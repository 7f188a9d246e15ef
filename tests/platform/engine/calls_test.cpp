/*
 * Checks calls made by name: delayed, repeating and sent to a whole object. A component registers
 * a name with a callback in Awake, and Invoke, InvokeRepeating and SendMessage look that name up.
 * Delays run on game time, which the tests advance in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::Behaviour;

class ScheduledCalls : public testing_support::HeadlessEngine {};

class Lamp : public Behaviour {
 public:
  int blinks = 0;
  // Registered in Awake, which has run by the time AddComponent returns on an active object, so
  // the tests can use the name straight away.
  void Awake() override { RegisterOperation("Blink", [this] { ++blinks; }); }
};

TEST_F(ScheduledCalls, InvokeCallsTheNamedOperationAfterTheDelay) {
  auto* lamp = engine.CreateGameObject("Lamp")->AddComponent<Lamp>();
  lamp->Invoke("Blink", 0.25f);
  EXPECT_TRUE(lamp->IsInvoking("Blink"));
  // 14 frames are 0.233 s, still before the 0.25 s delay; two more make 0.267 s.
  Step(14);
  EXPECT_EQ(lamp->blinks, 0);
  Step(2);
  EXPECT_EQ(lamp->blinks, 1);
  EXPECT_FALSE(lamp->IsInvoking("Blink"));
}

TEST_F(ScheduledCalls, InvokeRepeatingKeepsCallingUntilCancelled) {
  auto* lamp = engine.CreateGameObject("Lamp")->AddComponent<Lamp>();
  lamp->InvokeRepeating("Blink", 0.0f, 0.5f);
  Step(60);  // calls at 0, 0.5 and 1.0 s
  EXPECT_EQ(lamp->blinks, 3);
  lamp->CancelInvoke("Blink");
  // Another second would have added two more calls had the repetition survived.
  Step(60);
  EXPECT_EQ(lamp->blinks, 3);
}

TEST_F(ScheduledCalls, UnknownNamesAreIgnoredAndDestroyedTargetsDropped) {
  auto* lamp = engine.CreateGameObject("Lamp")->AddComponent<Lamp>();
  lamp->Invoke("NoSuchOperation", 0.0f);
  lamp->InvokeRepeating("Blink", 0.1f, 0.1f);
  engine.Destroy(&lamp->gameObject());
  // Half a second, well past the first repeat at 0.1 s, which must not reach the destroyed lamp.
  Step(30);  // nothing to call and nothing crashes
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(ScheduledCalls, SendMessageReachesEveryComponentThatAnswersOnAnActiveObject) {
  platform::GameObject* object = engine.CreateGameObject("Bus");
  auto* first = object->AddComponent<Lamp>();
  auto* second = object->AddComponent<Lamp>();
  object->AddComponent<Behaviour>();  // answers to nothing
  object->SendMessage("Blink");
  object->SendMessage("Unknown");
  EXPECT_EQ(first->blinks + second->blinks, 2);
  object->SetActive(false);
  object->SendMessage("Blink");
  EXPECT_EQ(first->blinks + second->blinks, 2);
}

}  // namespace
}  // namespace engine_test
