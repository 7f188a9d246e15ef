/*
 * Clips, states, fades and layers are checked by advancing an animator and reading the transforms
 * it moves. A controller holds named states per layer, each with a clip or a blend of clips, and a
 * clip addresses a child object by name. Most tests call Advance with exact times and so avoid
 * frame rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::AnimationClip;
using platform::Animator;
using platform::AnimatorController;
using platform::Vec3;

// Yaw of a transform's local rotation, degrees.
float Yaw(const platform::Transform& t) {
  // The forward axis is turned and its angle taken in the ground plane, so a 90 degree yaw gives
  // (1, 0, 0) and atan2(1, 0). The factor turns radians into degrees.
  const Vec3 f = t.localRotation() * Vec3(0, 0, 1);
  return std::atan2(f.x, f.z) * 57.29578f;
}

// A door with a hinge child and three states: a fixed closed pose, a one-second turn from 0 to 90
// degrees, and the same turn backwards. The first state added is the one the animator starts in.
class AnimatorTest : public testing_support::HeadlessEngine {
 protected:
  AnimatorTest() {
    door = engine.CreateGameObject("PintuKiri");
    hinge = engine.CreateGameObject("Engsel", &door->transform());
    auto buka = std::make_shared<AnimationClip>();
    buka->name = "Buka";
    buka->Rotations("Engsel", {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}});
    auto tutup = std::make_shared<AnimationClip>();
    tutup->name = "Tutup";
    tutup->Rotations("Engsel", {{0.0f, {0, 90, 0}}, {1.0f, {0, 0, 0}}});
    // This clip has no name of its own, as IsName goes by the name given to AddState.
    auto closed = std::make_shared<AnimationClip>();
    closed->Rotations("Engsel", {{0.0f, {0, 0, 0}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, "Idle", closed);
    controller->AddState(0, "Buka", buka);
    controller->AddState(0, "Tutup", tutup);
    animator = door->AddComponent<Animator>();
    animator->SetController(controller);
  }

  platform::GameObject* door = nullptr;
  platform::GameObject* hinge = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayingAStateMovesTheChildAlongItsKeys) {
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  animator->Play("Buka");
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Buka"));
  animator->Advance(0.5f);
  EXPECT_NEAR(Yaw(hinge->transform()), 45.0f, 0.1f);
  animator->Advance(2.0f);
  EXPECT_NEAR(Yaw(hinge->transform()), 90.0f, 0.1f) << "a clip that does not loop holds its last key";
  // The clip's time keeps counting after its end: 0.5 + 2.0 seconds of a one-second clip is 2.5,
  // although the pose is held.
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, FramesAdvanceTheAnimatorWithGameTime) {
  animator->Play("Buka");
  Step(30);  // half a second
  // One frame turns the hinge by 1.5 degrees, so the tolerance allows for being a frame off.
  EXPECT_NEAR(Yaw(hinge->transform()), 45.0f, 2.0f);
}

TEST_F(AnimatorTest, StartOffsetPicksThePointInTheCycle) {
  animator->Play("Buka", 0, 0.75f);
  // Play poses the hinge at once, without an Advance: 0.75 of 90 degrees is 67.5.
  EXPECT_NEAR(Yaw(hinge->transform()), 67.5f, 0.1f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateToTheNew) {
  animator->Play("Buka", 0, 1.0f);  // fully open
  animator->CrossFade("Tutup", 0.5f);
  EXPECT_TRUE(animator->IsInTransition());
  // The state being faded to counts as the current one from the start of the fade.
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Tutup"));
  animator->Advance(0.25f);
  // Halfway through the fade: open (90) blended with Tutup at 0.25 s (67.5).
  EXPECT_NEAR(Yaw(hinge->transform()), (90.0f + 67.5f) / 2.0f, 0.5f);
  // 0.55 seconds in all is past the 0.5 second fade, so only the closing clip counts: 90 - 0.55 *
  // 90 = 40.5 degrees.
  animator->Advance(0.3f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(Yaw(hinge->transform()), 90.0f - 0.55f * 90.0f, 0.5f);
}

TEST_F(AnimatorTest, UnknownStateLogsAndKeepsPlaying) {
  platform::LogCapture log;
  animator->Play("Terbang");
  animator->CrossFade("Terbang", 0.2f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
}

TEST(AnimatorPeople, SpecialActionReturnsToIdleByItselfAndLoopsKeepCycling) {
  platform::Engine engine;
  auto* person = engine.CreateGameObject("Penumpang");
  auto idle = std::make_shared<AnimationClip>();
  idle->loop = true;
  // An empty path addresses the animator's own object.
  idle->Positions("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0.1f, 0}}});
  auto sit = std::make_shared<AnimationClip>();
  sit->Positions("", {{0.0f, {0, 0, 0}}, {0.5f, {0, -0.5f, 0}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState(0, "idle", idle).cycleOffset = 0.5f;
  // When this clip ends the state leaves for idle by itself, over a fade of 0.1 seconds.
  auto& sitState = controller->AddState(0, "sit", sit);
  sitState.exitTo = "idle";
  sitState.exitFade = 0.1f;
  auto* animator = person->AddComponent<Animator>();
  animator->SetController(controller);
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f) << "the idle starts half-way";

  // 2.25 cycles in all leave a quarter of a cycle, and a quarter of 0.1 is 0.025.
  animator->Advance(1.75f);  // loops: 0.5 + 1.75 cycles
  EXPECT_NEAR(person->transform().localPosition().y, 0.025f, 1e-4f);

  animator->CrossFade("sit", 0.0f);
  animator->Advance(0.25f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("sit"));
  // 0.55 seconds is past the end of the 0.5 second clip, so the state has left, but the fade back
  // is not over yet.
  animator->Advance(0.3f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));
  EXPECT_TRUE(animator->IsInTransition());
}

TEST(AnimatorLayers, SteerParameterBlendsClipsAndUpperLayersOverride) {
  platform::Engine engine;
  auto* driver = engine.CreateGameObject("Driver");
  auto* arms = engine.CreateGameObject("Arms", &driver->transform());
  auto left = std::make_shared<AnimationClip>();
  left->Rotations("Arms", {{0.0f, {0, 0, 40}}});
  auto right = std::make_shared<AnimationClip>();
  right->Rotations("Arms", {{0.0f, {0, 0, -40}}});
  auto wave = std::make_shared<AnimationClip>();
  wave->Positions("Arms", {{0.0f, {0, 2, 0}}});
  auto controller = std::make_shared<AnimatorController>();
  // The state has no clip of its own; its pose comes from the blend list, weighted by the
  // parameter's value.
  auto& steer = controller->AddState(0, "Steering", nullptr);
  steer.parameter = "Steer";
  steer.blend = {{0.0f, left}, {1.0f, right}};
  controller->AddState(1, "Wave", wave);
  controller->layers[1].weight = 0.5f;
  auto* animator = driver->AddComponent<Animator>();
  animator->SetController(controller);

  const auto roll = [&] { return platform::math::EulerAngles(arms->transform().localRotation()).z; };
  // The roll runs from 40 down to -40: at 0.75 it is 40 - 60 = -20, read as 340. A value of 2 is
  // held at the last entry.
  const std::pair<float, float> cases[] = {{0.0f, 40.0f}, {0.5f, 0.0f}, {0.75f, 340.0f}, {1.0f, 320.0f}, {2.0f, 320.0f}};
  for (const auto& [value, expected] : cases) {
    animator->SetFloat("Steer", value);
    // Advancing by zero applies the new parameter without moving time.
    animator->Advance(0.0f);
    const float r = roll();
    EXPECT_NEAR(std::fmod(r + 360.0f, 360.0f), std::fmod(expected + 360.0f, 360.0f), 0.1f) << "Steer " << value;
  }
  // Half of the clip's height of 2. It is still 1 after five Advance calls, so the layer does not
  // build on its own earlier result.
  EXPECT_NEAR(arms->transform().localPosition().y, 1.0f, 1e-5f) << "the upper layer at weight 0.5";
  animator->SetLayerWeight(1, 0.0f);
  // The height left by the layer is cleared by hand, so the next Advance shows that a weight of 0
  // adds nothing.
  arms->transform().SetLocalPosition({0, 0, 0});
  animator->Advance(0.0f);
  EXPECT_EQ(arms->transform().localPosition().y, 0.0f);
}

}  // namespace
