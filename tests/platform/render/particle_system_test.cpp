/*
 * Drives particle systems by hand with Simulate and Emit and checks counts, motion, looks and the
 * batches handed to the renderer. Make returns a system whose rate and start speed are zero and
 * whose particles outlive the test, so each test switches on just what it measures. Drawing goes
 * to a NullBackend, and the one test that needs a frame calls Step and reads the packet in
 * renderer->lastFrame().
 */
#include <gtest/gtest.h>

#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_system.hpp"
#include "support/headless_engine.hpp"

namespace {

using namespace platform;

constexpr float kLongLife = 100.0f;

class Particles : public testing_support::HeadlessEngine {
 protected:
  Particles() {
    renderer = std::make_unique<RenderSystem>(engine, std::make_unique<NullBackend>());
    GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->AddComponent<Camera>();
    // A level that emits every particle asked for.
    engine.SetQualityLevel(3);
  }
  // The renderer was built on the engine that comes from the base class, so it is released while
  // that engine still exists.
  ~Particles() override { renderer.reset(); }

  // A system that only emits what a test asks for, each particle living long, not moving.
  ParticleSystem* Make(const Vec3& at = Vec3(0, 0, 10)) {
    GameObject* object = engine.CreateGameObject("Smoke");
    object->transform().SetPosition(at);
    auto* system = object->AddComponent<ParticleSystem>();
    system->rateOverTime = 0.0f;
    system->startLifetime = Vec2(kLongLife);
    system->startSpeed = Vec2(0.0f);
    system->maxParticles = 10000;
    return system;
  }

  std::unique_ptr<RenderSystem> renderer;
};

TEST_F(Particles, RateAndBurstsEmitOnTheirSchedule) {
  ParticleSystem* system = Make();
  system->rateOverTime = 10.0f;
  // Burst times count from the start of a cycle: with a duration of 2 s this one fires at 0.5 s
  // and again at 2.5 s. A burst due exactly at the end of a step belongs to that step.
  system->bursts = {{0.5f, 5}};
  system->duration = 2.0f;
  system->Simulate(0.25f);
  EXPECT_EQ(system->particleCount(), 2u) << "2.5 due: two now, the half carried over";
  system->Simulate(0.25f);
  EXPECT_EQ(system->particleCount(), 5u + 5u) << "the burst at 0.5 s";
  system->Simulate(0.5f);
  EXPECT_EQ(system->particleCount(), 15u);
  system->Simulate(1.0f);
  system->Simulate(0.5f);
  EXPECT_EQ(system->particleCount(), 25u + 5u + 5u) << "the burst again in the second cycle";
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndAOneShotStopsAfterItsCycle) {
  ParticleSystem* system = Make();
  system->loop = false;
  system->duration = 1.0f;
  system->rateOverTime = 4.0f;
  system->startLifetime = Vec2(1.5f);
  system->Simulate(1.0f);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 4u);
  // The last particle is born no later than 1.0 s and lives 1.5 s, so by 3.0 s all are gone. With
  // emission over as well, the system is no longer alive.
  system->Simulate(2.0f);
  EXPECT_EQ(system->particleCount(), 0u);
  EXPECT_FALSE(system->isAlive());
}

TEST_F(Particles, WorldParticlesStayBehindAMovingEmitterLocalOnesGoWithIt) {
  for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    ParticleSystem* system = Make(Vec3(0.0f));
    system->simulationSpace = space;
    // A point shape adds no random offset, so the particle starts exactly at the emitter and x can
    // only be 0 or 5.
    system->shape = ParticleShape::Point;
    system->Emit(1);
    system->transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    const Vec3 seen = system->WorldPosition(system->particles().front());
    EXPECT_FLOAT_EQ(seen.x, space == ParticleSpace::World ? 0.0f : 5.0f);
  }
}

TEST_F(Particles, GravityAndDragShapeTheFlight) {
  ParticleSystem* system = Make(Vec3(0.0f));
  system->gravity = Vec3(0.0f, -10.0f, 0.0f);
  system->Emit(1);
  system->Simulate(1.0f);
  EXPECT_NEAR(system->particles().front().velocity.y, -10.0f, 1e-4f);
  system->drag = 0.5f;
  system->gravity = Vec3(0.0f);
  system->Simulate(1.0f);
  // Drag takes a linear share per step: -10 * (1 - 0.5 * 1 s) = -5. Exponential decay would leave
  // about -6.07.
  EXPECT_NEAR(system->particles().front().velocity.y, -5.0f, 1e-4f);
}

TEST_F(Particles, SizeAndColourFollowTheLife) {
  ParticleSystem* system = Make();
  system->startLifetime = Vec2(2.0f);
  system->startSize = Vec2(1.0f);
  // Curve and gradient run over the share of life passed, not over seconds. After 1 s of a 2 s
  // life that is 0.5, halfway from size 1 to 3 and from red to transparent blue.
  system->sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  system->colorOverLifetime.keys = {{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
  system->Emit(1);
  system->Simulate(1.0f);
  const Particle& p = system->particles().front();
  EXPECT_FLOAT_EQ(system->SizeOf(p), 2.0f);
  EXPECT_FLOAT_EQ(system->ColorOf(p).r, 0.5f);
  EXPECT_FLOAT_EQ(system->ColorOf(p).a, 0.5f);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
  auto positions = [&](std::uint64_t seed) {
    ParticleSystem* system = Make();
    system->seed = seed;
    system->shape = ParticleShape::Sphere;
    system->radius = 2.0f;
    system->startSpeed = Vec2(1.0f, 3.0f);
    system->Play();
    system->Emit(20);
    system->Simulate(0.5f);
    std::vector<float> xs;
    for (const Particle& p : system->particles()) xs.push_back(p.position.x);
    return xs;
  };
  // Each call builds a fresh system, and the floats are compared exactly, so even a tiny
  // difference in the random draws or the motion would show.
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

TEST_F(Particles, EachSystemIsOneBatchOfCameraFacingQuads) {
  ParticleSystem* smoke = Make();
  ParticleSystem* sparks = Make(Vec3(1, 0, 12));
  sparks->blend = BlendMode::Additive;
  smoke->Emit(30);
  sparks->Emit(12);
  Step();
  const auto& overlays = renderer->lastFrame().passes.at(0).overlays;
  ASSERT_EQ(overlays.size(), 2u);
  std::size_t vertices = overlays[0].vertices.size() + overlays[1].vertices.size();
  // Two triangles, so six vertices, per particle: 42 particles give 252. The sum is used because
  // the order of the two batches is left open.
  EXPECT_EQ(vertices, (30u + 12u) * 6u);
  const bool additive_second = overlays[1].blend == BlendMode::Additive;
  EXPECT_NE(overlays[0].blend == BlendMode::Additive, additive_second) << "one of each";
  // The camera looks along +z: every quad faces back at it.
  for (const Vertex& v : overlays[0].vertices) EXPECT_NEAR(v.normal.z, -1.0f, 1e-5f);
}

TEST_F(Particles, LowGraphicsLevelsEmitAShareOfTheParticles) {
  ParticleSystem* system = Make();
  system->maxParticles = 100;
  engine.SetQualityLevel(0);
  system->Emit(1000);
  // The share applies to the limit: a quarter of 100 is 25. Thinning only the 1000 asked for would
  // give 250 and still fill all 100 places.
  EXPECT_EQ(system->particleCount(), 25u);
  engine.SetQualityLevel(5);
  system->Emit(1000);
  // The 25 already there stay, and the higher level makes room for 75 more.
  EXPECT_EQ(system->particleCount(), 100u);
}

TEST_F(Particles, StopEndsEmissionAndAClearingStopRemovesTheParticles) {
  ParticleSystem* system = Make();
  system->rateOverTime = 10.0f;
  system->Simulate(1.0f);
  system->Stop();
  system->Simulate(1.0f);
  // The ten particles from the first second live on; only new ones are held back.
  EXPECT_EQ(system->particleCount(), 10u);
  system->Stop(true);
  EXPECT_EQ(system->particleCount(), 0u);
}

}  // namespace
