#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "cameras/vehicle_hit_feel.hpp"
#include "content/thud_sound.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

using camera_testing::CameraRig;
using platform::AudioRecord;
using platform::GameObject;
using platform::Vec3;

// A pickup on a flat yard, rolling north at a given speed into a block 12 m ahead, with the
// driving camera on it and every sound recorded.
class VehicleHit : public CameraRig {
 protected:
  void SetUp() override {
    CameraRig::SetUp();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    sounds = backend.get();
    platform::Audio::Use(std::move(backend));
  }

  // The yard, the vehicle and the camera, afresh.
  void Build() {
    if (yard) {
      engine.Destroy(yard);
      engine.Destroy(rig);
      engine.Destroy(looks);
      Step();
    }
    sounds->ClearRecords();
    shake = 0.0f;
    yard = engine.CreateGameObject("Yard");
    GameObject* ground = engine.CreateGameObject("Ground", &yard->transform());
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<platform::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    vehicle = engine.CreateGameObject("Vehicle", &yard->transform());
    vehicle->SetTag("Player");
    vehicle->transform().SetPosition({0.0f, 0.2f, 0.0f});
    pickup = vehicle->AddComponent<platform::VehicleController>("pickup");
    MakeRig();
    controller->player = &vehicle->transform();
    hits = vehicle->AddComponent<game::VehicleHitFeel>();
    hits->thudClip = content::ThudClip(engine);
    hits->cameraController = controller;
    Step(60);  // settle on the suspension
  }

  // A block `ahead` m in front of the vehicle's origin: a building (no body) or, with `mass`,
  // something that gives way.
  GameObject* Block(float ahead, float mass = 0.0f) {
    GameObject* block = engine.CreateGameObject("Block", &yard->transform());
    block->transform().SetPosition(vehicle->transform().position() + Vec3(0.0f, 1.5f, ahead));
    block->AddComponent<platform::BoxCollider>()->SetSize({8.0f, 3.0f, 1.0f});
    if (mass > 0.0f) block->AddComponent<platform::RigidBody>()->SetMass(mass);
    return block;
  }

  // Rolls into the block at `speed` m/s for `frames` frames, watching how far the camera strays.
  void RollInto(float speed, int frames) {
    pickup->body()->SetVelocity(Vec3(0.0f, 0.0f, speed));
    for (int i = 0; i < frames; ++i) {
      Step();
      shake = std::max(shake, glm::length(camera->transform().localPosition()));
    }
  }

  std::vector<float> Thuds() const {
    std::vector<float> volumes;
    for (const AudioRecord& r : sounds->records()) {
      if (r.kind == AudioRecord::Kind::kOneShot && r.clip == "Thud") volumes.push_back(r.volume);
    }
    return volumes;
  }

  platform::NullAudioBackend* sounds = nullptr;
  GameObject* yard = nullptr;
  GameObject* vehicle = nullptr;
  platform::VehicleController* pickup = nullptr;
  game::VehicleHitFeel* hits = nullptr;
  float shake = 0.0f;
};

TEST_F(VehicleHit, AHarderHitOnABuildingThudsLouderAndATouchIsSilent) {
  // A touch, then ever harder blows; the slow ones start close to the block.
  const struct {
    float speed, ahead;
  } blows[] = {{1.0f, 4.0f}, {3.0f, 8.0f}, {6.0f, 12.0f}, {10.0f, 12.0f}};
  std::vector<float> loudness;
  for (const auto& blow : blows) {
    Build();
    Block(blow.ahead);
    RollInto(blow.speed, 120);
    ASSERT_GE(pickup->impactCount(), 1) << blow.speed << " m/s: the block was reached";
    const std::vector<float> thuds = Thuds();
    ASSERT_LE(thuds.size(), 1u) << blow.speed << " m/s: one blow, one thud";
    loudness.push_back(thuds.empty() ? 0.0f : thuds.front());
  }
  EXPECT_EQ(loudness[0], 0.0f) << "a touch below the threshold is silent";
  for (std::size_t i = 1; i < loudness.size(); ++i) {
    EXPECT_GT(loudness[i], loudness[i - 1]) << blows[i].speed << " m/s is louder than " << blows[i - 1].speed;
  }
  EXPECT_LE(loudness.back(), 1.0f);
}

TEST_F(VehicleHit, AHitShakesTheCameraBrieflyAndItSettles) {
  Build();
  const Vec3 rest = camera->transform().localPosition();
  Block(12.0f);
  RollInto(10.0f, 90);
  ASSERT_EQ(Thuds().size(), 1u);
  EXPECT_GT(shake, 0.05f) << "the camera strays at the blow";
  Step(static_cast<int>(game::CameraController::kShakeSeconds / kFrame) + 2);
  EXPECT_EQ(camera->transform().localPosition(), rest) << "and comes back to rest";
  EXPECT_EQ(controller->m_shakeLeft, 0.0f);
}

TEST_F(VehicleHit, HittingSomethingThatGivesWayIsNotAThud) {
  Build();
  Block(12.0f, 1200.0f);
  RollInto(10.0f, 90);
  EXPECT_GE(pickup->impactCount(), 1);
  EXPECT_TRUE(Thuds().empty());
  EXPECT_EQ(shake, 0.0f);
}

TEST(VehicleHitShake, TheSameHitShakesTheSameWay) {
  // The shake is game time only: two cameras given the same blow and frames end up alike.
  testing_support::Journal paths[2];
  for (auto& path : paths) {
    platform::Engine engine;
    GameObject* rig = engine.CreateGameObject("CameraRig");
    GameObject* eye = engine.CreateGameObject("Main Camera", &rig->transform());
    eye->AddComponent<platform::Camera>();
    auto* controller = rig->AddComponent<game::CameraController>();
    engine.Frame(1.0f / 60.0f);
    controller->Shake(0.7f);
    for (int i = 0; i < 20; ++i) {
      engine.Frame(1.0f / 60.0f);
      const Vec3 at = eye->transform().localPosition();
      path.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z));
    }
  }
  EXPECT_EQ(paths[0], paths[1]);
}

TEST(VehicleThud, TheClipIsALowShortThumpThatEndsInSilence) {
  constexpr int kRate = 22050;
  const std::vector<float> samples = content::ThudSamples(kRate);
  ASSERT_FALSE(samples.empty());
  EXPECT_LT(samples.size(), static_cast<std::size_t>(kRate / 2)) << "short";
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.9f, 1e-4f);
  EXPECT_LT(std::abs(samples.back()), 0.01f) << "no click at the end";
  // Low: after the first knock, few sign changes (a 45-120 Hz tone crosses zero 90-240 times a second).
  int crossings = 0;
  const std::size_t from = kRate / 50;
  for (std::size_t i = from + 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
  const float seconds = static_cast<float>(samples.size() - from) / kRate;
  EXPECT_LT(crossings / seconds, 300.0f);
  EXPECT_EQ(content::ThudSamples(kRate), samples) << "the same every time";
}

}  // namespace
