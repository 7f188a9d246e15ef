/*
 * Runs the roadside scenery headless: idle animals and people, walkers on waypoint paths, waving
 * flags and picture boards. Props are built inactive, given their components and settings, and
 * then activated, so that start-up code finds them complete. Time passes only through Step, at 60
 * frames a second, and the tests then read the animator state, the shown mesh or the logged
 * warnings. Some flag tests skip the frame loop and set currentFrame, currentSpeed and delta by
 * hand to trace a single advance. Flags also share the static updateSeed, which the stagger test
 * resets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ambient/flag_animated_mesh.hpp"
#include "ambient/idle_anim_controller.hpp"
#include "ambient/waypoint_walkers.hpp"
#include "platform/animation/animator.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/texture.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::LogLevel;
using platform::Vec3;

// Each state gets its own looping clip of one second, so normalizedTime grows by about one for
// each second a state plays.
std::shared_ptr<platform::AnimatorController> States(std::initializer_list<const char*> names) {
  auto controller = std::make_shared<platform::AnimatorController>();
  for (const char* name : names) {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->loop = true;
    controller->AddState(0, name, clip);
  }
  return controller;
}

class Ambient : public testing_support::HeadlessEngine {
 protected:
  // Adding a half before the cast rounds to the nearest frame; a product that falls just under a
  // whole number would otherwise lose one.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // A camera at the origin looking along +z, so that flags ahead of it are seen.
  void AddCamera() { engine.CreateGameObject("Main Camera")->AddComponent<platform::Camera>(); }

  // The prop comes back inactive: the caller adds its controller, fills in the names and only then
  // activates it.
  GameObject* Animated(const char* name, std::initializer_list<const char*> states) {
    GameObject* prop = engine.CreateGameObject(name);
    prop->SetActive(false);
    prop->AddComponent<platform::Animator>()->SetController(States(states));
    return prop;
  }

  // A flag of `frames` frame meshes ahead of the camera, not started by itself.
  game::FlagAnimatedMesh* Flag(int frames, bool awake = true) {
    GameObject* flag = engine.CreateGameObject("Bendera");
    flag->SetActive(false);
    flag->transform().SetPosition(Vec3(0, 0, 10));
    flag->AddComponent<platform::MeshRenderer>();
    GameObject* container = engine.CreateGameObject("Frames", &flag->transform());
    // The frame meshes are a store to pick from; with their container inactive only the flag's own
    // renderer shows one.
    container->SetActive(false);
    for (int i = 0; i < frames; ++i) {
      engine.CreateGameObject("Frame", &container->transform())
          ->AddComponent<platform::MeshRenderer>()
          ->SetMesh(platform::MeshBuilder().AddBox(Vec3(0), Vec3(1)).Build("frame " + std::to_string(i)));
    }
    auto* animated = flag->AddComponent<game::FlagAnimatedMesh>();
    animated->meshContainerFBX = container;
    // Both switched off to make a run repeatable: a test calls Play itself, and the first frame is
    // not drawn at random.
    animated->playOnAwake = false;
    animated->randomStartFrame = false;
    // With awake false the flag stays inactive, so a caller can still change settings that are
    // read on activation.
    if (awake) flag->SetActive(true);
    return animated;
  }

  // Flag names its meshes "frame 0", "frame 1" and so on, so the name tells which one is up.
  static std::string Shown(const game::FlagAnimatedMesh& flag) {
    return flag.gameObject().GetComponent<platform::MeshRenderer>()->mesh()->name();
  }
};

TEST_F(Ambient, IdlePropsSwitchAnimationsEveryThreeToFiveSeconds) {
  GameObject* cow = Animated("Sapi", {"idle", "idle1", "eat"});
  auto* idle = cow->AddComponent<game::CattleController>();
  idle->animNames = {"idle", "idle1", "eat"};
  idle->seed = 42;
  cow->SetActive(true);
  auto* animator = cow->GetComponent<platform::Animator>();
  std::vector<float> picks;  // seconds at which the timer was drawn afresh
  std::set<std::string> seen;
  float last_timer = idle->timer;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step();
    // The timer counts down, so a value above the last one means that it was just drawn again.
    if (idle->timer > last_timer) picks.push_back(static_cast<float>(engine.time().time));
    last_timer = idle->timer;
    seen.insert(animator->GetCurrentStateInfo().name);
  }
  // One minute with changes at most about five seconds apart holds at least eleven, so ten leaves
  // a little room.
  ASSERT_GE(picks.size(), 10u);
  for (std::size_t i = 1; i < picks.size(); ++i) {
    EXPECT_GE(picks[i] - picks[i - 1], 3.0f) << "change " << i;
    // The timer is only looked at once a frame and can run out up to 1/60 s late, hence a bound
    // slightly above five seconds.
    EXPECT_LE(picks[i] - picks[i - 1], 5.1f) << "change " << i;
  }
  EXPECT_EQ(seen.size(), 3u) << "every idle state comes up in a minute";
}

TEST_F(Ambient, AnIdlePropWithOneNameCrossFadesToItAgain) {
  GameObject* person = Animated("Orang", {"idle"});
  auto* idle = person->AddComponent<game::PeopleController>();
  idle->animNames = {"idle"};
  person->SetActive(true);
  auto* animator = person->GetComponent<platform::Animator>();
  int fades = 0;
  // Twelve seconds, not counting the steps taken inside a fade, leave room for two changes even at
  // the longest interval of five seconds.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Step();
    if (animator->IsInTransition()) {
      // One fade spans several frames. Stepping until it is over makes it count once instead of
      // once a frame.
      ++fades;
      while (animator->IsInTransition()) Step();
    }
  }
  EXPECT_GE(fades, 2);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "idle");
}

TEST_F(Ambient, PropsWithEmptyListsAreSkippedWithAWarning) {
  platform::LogCapture log;
  GameObject* goat = Animated("Kambing", {"idle"});
  goat->AddComponent<game::GoatController>();
  goat->SetActive(true);
  game::FlagAnimatedMesh* flag = Flag(0);
  GameObject* board = engine.CreateGameObject("Papan");
  board->SetActive(false);
  board->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(std::make_shared<platform::Material>());
  auto* picture = board->AddComponent<game::RandomImage>();
  board->SetActive(true);
  // Six seconds of frames: a warning repeated each frame or at each change of animation would push
  // the count past three.
  Run(6.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains("GoatController on Kambing has no animation names"));
  EXPECT_TRUE(log.Contains("FlagAnimatedMesh on Bendera has no frame meshes"));
  EXPECT_TRUE(log.Contains("RandomImage on Papan has no pictures"));
  EXPECT_FALSE(flag->enabled());
  // A value of -1 stands for no picture chosen, since 0 is already a valid index into the sprites.
  EXPECT_EQ(picture->shown, -1);
}

TEST_F(Ambient, ACowWalksItsPathGrazesAtItsEndAndCanVanish) {
  GameObject* cow = Animated("Sapi", {"walk", "eat", "run"});
  GameObject* path = engine.CreateGameObject("Jalur");
  auto* holder = path->AddComponent<platform::WaypointsHolder>();
  holder->AddWorldPoint(Vec3(0, 0, 0));
  // The second argument names a call made when the walker reaches this point; here it deactivates
  // the cow.
  holder->AddWorldPoint(Vec3(0, 0, 3), "Hilang");
  auto* mover = cow->AddComponent<platform::WaypointMover>();
  mover->waypointsHolder = holder;
  mover->movementSpeed = 1.0f;
  cow->AddComponent<game::SapiWalk>();
  cow->SetActive(true);
  auto* animator = cow->GetComponent<platform::Animator>();
  // The path is 3 units long at 1 unit a second. After one second the cow is still on its way;
  // after four it has passed the last point.
  Run(1.0f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "walk");
  Run(3.0f);
  EXPECT_FALSE(cow->activeSelf()) << "its last waypoint calls Hilang";
}

TEST_F(Ambient, ACyclistRidesThenStandsWhenItsPathEnds) {
  GameObject* bike = Animated("Sepeda", {"Take 001", "idle1"});
  GameObject* path = engine.CreateGameObject("Jalur");
  auto* holder = path->AddComponent<platform::WaypointsHolder>();
  holder->AddWorldPoint(Vec3(0, 0, 0));
  holder->AddWorldPoint(Vec3(0, 0, 8));
  auto* mover = bike->AddComponent<platform::WaypointMover>();
  mover->waypointsHolder = holder;
  // 8 units at 4 a second take two seconds, so the readings at 1 s and 1.5 s fall within the ride
  // and the one at 3.5 s after it.
  mover->movementSpeed = 4.0f;
  bike->AddComponent<game::BicycleRun>();
  bike->SetActive(true);
  auto* animator = bike->GetComponent<platform::Animator>();
  Run(1.0f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Take 001");
  // Had the controller started the state afresh each frame, this value would stay near zero
  // instead of growing over the next half second.
  const float pedalled = animator->GetCurrentStateInfo().normalizedTime;
  Run(0.5f);
  EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, pedalled) << "the state playing goes on, not over";
  Run(2.0f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "idle1");
  EXPECT_NEAR(bike->transform().position().z, 8.0f, 0.1f);
}

TEST_F(Ambient, AFlagCyclesItsFrameMeshesAndWrapsAtTheEnd) {
  AddCamera();
  game::FlagAnimatedMesh* flag = Flag(10);
  flag->playSpeed = 1.0f;
  flag->Play();
  // Setting the frame and the delta by hand makes one exact advance: 9.8 + 1.0 * 0.5 = 10.3, which
  // wraps over ten frames to 0.3.
  flag->currentFrame = 9.8f;
  flag->delta = 0.5f;
  EXPECT_TRUE(flag->NextFrame()) << "a loop end";
  EXPECT_NEAR(flag->currentFrame, 0.3f, 1e-5f);
  // However far one frame goes past the end, the frame shown is one of the ten.
  for (const float start : {9.0f, 9.99f}) {
    // Starting at 9.0 the advance reaches 11 and at 9.99 it reaches 11.99. Both have to come back
    // below 10, or the frame would index past the last mesh.
    flag->currentFrame = start;
    flag->delta = 2.0f;
    flag->NextFrame();
    EXPECT_GE(flag->currentFrame, 0.0f) << start;
    EXPECT_LT(flag->currentFrame, 10.0f) << start;
  }
  flag->currentFrame = 0.0f;
  flag->playSpeed = 20.0f;
  // playSpeed alone does not change a flag already playing; this call derives currentSpeed from
  // it. At 20 frames a second, the 30 steps below last half a second and go once through the ten
  // meshes.
  flag->RandomizePlaySpeed();
  std::set<std::string> shown;
  for (int i = 0; i < 30; ++i) {
    Step();
    shown.insert(Shown(*flag));
  }
  EXPECT_EQ(shown.size(), 10u) << "every frame mesh in turn";
}

TEST_F(Ambient, ANonLoopingFlagStopsAtItsFirstLoopEndAndHides) {
  AddCamera();
  game::FlagAnimatedMesh* flag = Flag(10);
  flag->loop = false;
  // Ten frames at 30 a second last a third of a second, so the half second below passes the first
  // loop end.
  flag->playSpeed = 30.0f;
  flag->Play();
  Run(0.5f);
  EXPECT_FALSE(flag->enabled());
  EXPECT_FALSE(flag->gameObject().GetComponent<platform::MeshRenderer>()->enabled());
}

TEST_F(Ambient, APingPongFlagTurnsAtEitherEnd) {
  AddCamera();
  game::FlagAnimatedMesh* flag = Flag(10);
  flag->pingPong = true;
  flag->Play();
  // Set after Play, so that a speed chosen there does not disturb the sums below.
  flag->currentSpeed = 1.0f;
  flag->pingPongToggle = true;
  // Going up, 9.7 + 0.5 = 10.2 passes the last index, so the frame is held at 9 and the direction
  // flips. Going down, 0.2 - 0.5 = -0.3 is held at 0 and flips it back. Unlike NextFrame, the
  // excess is dropped rather than carried over.
  flag->currentFrame = 9.7f;
  flag->delta = 0.5f;
  EXPECT_TRUE(flag->PingPongFrame());
  EXPECT_FLOAT_EQ(flag->currentFrame, 9.0f);
  EXPECT_FALSE(flag->pingPongToggle);
  flag->currentFrame = 0.2f;
  EXPECT_TRUE(flag->PingPongFrame());
  EXPECT_FLOAT_EQ(flag->currentFrame, 0.0f);
  EXPECT_TRUE(flag->pingPongToggle);
}

TEST_F(Ambient, ARandomSpeedWiderThanTheSpeedNeverRunsBackwards) {
  game::FlagAnimatedMesh* flag = Flag(10);
  flag->playSpeed = 1.0f;
  // A spread of 5 taken from a speed of 1 could reach -4, so the drawn speed has to be kept from
  // falling below zero. Many draws make it likely that the low end is met.
  flag->playSpeedRandom = 5.0f;
  for (int i = 0; i < 200; ++i) {
    flag->RandomizePlaySpeed();
    EXPECT_GE(flag->currentSpeed, 0.0f);
  }
}

TEST_F(Ambient, AFlagOutOfEverySightDoesNoWork) {
  AddCamera();
  game::FlagAnimatedMesh* flag = Flag(10);
  flag->transform().SetPosition(Vec3(0, 0, -30));  // behind the camera
  flag->Play();
  flag->currentSpeed = 10.0f;
  // The flag has been started and given a speed, so an unchanged frame means that its updates were
  // skipped. Exact equality is right here because nothing may be added at all.
  const float before = flag->currentFrame;
  Run(1.0f);
  EXPECT_EQ(flag->currentFrame, before);
}

TEST_F(Ambient, FlagsStartByThemselvesStaggeredAfterTheirInterval) {
  AddCamera();
  // The stagger is kept in a static that earlier flags may have moved on; zero makes the two start
  // times independent of test order.
  game::FlagAnimatedMesh::updateSeed = 0.0f;
  game::FlagAnimatedMesh* first = Flag(10, false);
  game::FlagAnimatedMesh* second = Flag(10, false);
  first->playOnAwake = second->playOnAwake = true;
  first->gameObject().SetActive(true);
  second->gameObject().SetActive(true);
  // Activation leaves the flag disabled until its start interval has passed; the six frames below
  // are enough for both.
  EXPECT_FALSE(first->enabled());
  Run(0.1f);
  EXPECT_TRUE(first->enabled());
  EXPECT_TRUE(second->enabled());
}

TEST_F(Ambient, RoadsidePicturesShowOneOfTheirSprites) {
  std::set<int> shown;
  // Each seed gets a new board. A single board must show a valid index, and the twenty together
  // must show all three pictures, so a choice that ignores the seed would fail.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    GameObject* board = engine.CreateGameObject("Papan");
    board->SetActive(false);
    // Each board has its own material; with a shared one, the texture set by a later board would
    // replace that of an earlier one.
    board->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(std::make_shared<platform::Material>());
    auto* picture = board->AddComponent<game::RandomImage>();
    for (int i = 0; i < 3; ++i) picture->sprites.push_back(platform::Texture::Solid("p" + std::to_string(i), platform::Color(1.0f)));
    picture->seed = seed;
    board->SetActive(true);
    ASSERT_GE(picture->shown, 0);
    EXPECT_EQ(board->GetComponent<platform::MeshRenderer>()->sharedMaterial()->mainTexture(),
              picture->sprites[static_cast<std::size_t>(picture->shown)]);
    shown.insert(picture->shown);
  }
  EXPECT_EQ(shown.size(), 3u);
}

}  // namespace
