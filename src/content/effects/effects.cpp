/*
 * Builds three particle effects in code: exhaust smoke attached to a parent transform, and two
 * short bursts, dust and sparks, meant for reuse. The exhaust is created at once and emits at a
 * steady rate, while each burst is described by a template whose function builds an object that
 * stays silent until played. AddEffectPools hands those templates to recycle bins, and each copy
 * carries a recycler whose time-out must outlast its particles.
 */
#include "content/effects/effects.hpp"

#include "ambient/exhaust_smoke.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/particle_system.hpp"
#include "pools/particle_system_recycler.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Vec2;
using platform::Vec3;

// Seeds of the pooled effects' random numbers (each copy then goes on through its own sequence).
constexpr std::uint64_t kDustSeed = 0xD057;
constexpr std::uint64_t kSparksSeed = 0x5BA4;

}  // namespace

void AddExhaust(platform::Engine& engine, platform::Transform& parent, const Vec3& local, std::uint64_t seed) {
  GameObject* pipe = engine.CreateGameObject("Knalpot", &parent);
  pipe->transform().SetLocalPosition(local);
  // The half turn about y makes the pipe face backwards along its parent; the ten degrees about x
  // tilt it off the horizontal.
  pipe->transform().SetLocalRotation(platform::math::Euler(-10.0f, 180.0f, 0.0f));
  auto* smoke = pipe->AddComponent<ParticleSystem>();
  smoke->seed = seed;
  smoke->maxParticles = 120;
  // At ten a second and at most 2.6 seconds of life, about 26 particles are alive together, well
  // under the cap of 120.
  smoke->rateOverTime = 10.0f;
  smoke->startLifetime = Vec2(1.6f, 2.6f);
  smoke->startSpeed = Vec2(0.8f, 1.6f);
  smoke->startSize = Vec2(0.35f, 0.55f);
  // Positive y makes the smoke drift upwards while drag eats away its starting speed.
  smoke->gravity = Vec3(0.0f, 0.5f, 0.0f);
  smoke->drag = 0.8f;
  smoke->shape = platform::ParticleShape::Cone;
  smoke->angle = 15.0f;
  smoke->radius = 0.05f;
  smoke->sizeOverLifetime = platform::AnimationCurve({{0.0f, 1.0f, 4.0f, 4.0f}, {1.0f, 4.5f, 2.0f, 2.0f}});
  // Alpha falls from 0.8 through 0.5 to 0, so a particle has faded out by the end of its life
  // instead of popping away.
  smoke->colorOverLifetime.keys = {{0.0f, Color(0.25f, 0.25f, 0.26f, 0.8f)}, {0.4f, Color(0.45f, 0.45f, 0.46f, 0.5f)},
                                   {1.0f, Color(0.62f, 0.62f, 0.62f, 0.0f)}};
  pipe->AddComponent<game::ExhaustSmoke>();
}

// Creates nothing yet: the function inside captures nothing and builds a fresh object whenever it
// is run.
platform::Template DustTemplate() {
  return platform::Template{"Dust", [](platform::Engine& engine) {
                              GameObject* dust = engine.CreateGameObject("Dust");
                              auto* puff = dust->AddComponent<ParticleSystem>();
                              puff->seed = kDustSeed;
                              puff->playOnAwake = false;
                              puff->loop = false;
                              puff->duration = 0.2f;
                              puff->rateOverTime = 0.0f;
                              // With a rate of zero, these ten particles at time 0 are the whole
                              // puff; the cap of 20 leaves room for two bursts alive together.
                              puff->bursts = {{0.0f, 10}};
                              puff->maxParticles = 20;
                              puff->startLifetime = Vec2(0.9f, 1.6f);
                              puff->startSpeed = Vec2(0.6f, 2.0f);
                              puff->startSize = Vec2(0.6f, 1.0f);
                              puff->gravity = Vec3(0.0f, 0.3f, 0.0f);
                              puff->drag = 1.5f;
                              puff->shape = platform::ParticleShape::Sphere;
                              puff->radius = 0.4f;
                              puff->sizeOverLifetime = platform::AnimationCurve({{0.0f, 1.0f, 3.0f, 3.0f}, {1.0f, 3.0f, 1.0f, 1.0f}});
                              puff->colorOverLifetime.keys = {{0.0f, Color(0.62f, 0.5f, 0.36f, 0.6f)},
                                                              {1.0f, Color(0.7f, 0.6f, 0.46f, 0.0f)}};
                              auto* recycler = dust->AddComponent<Orvik::ParticleSystemRecycler>();
                              // The longest-lived particle starts at 0 and ends at 1.6 seconds, so
                              // the puff is over before 2. Raise this together with startLifetime,
                              // or the last particles are cut off.
                              recycler->TimeOut = 2.0f;
                              return dust;
                            }};
}

platform::Template SparksTemplate() {
  return platform::Template{"Sparks", [](platform::Engine& engine) {
                              GameObject* sparks = engine.CreateGameObject("Sparks");
                              auto* burst = sparks->AddComponent<ParticleSystem>();
                              burst->seed = kSparksSeed;
                              burst->playOnAwake = false;
                              burst->loop = false;
                              burst->duration = 0.1f;
                              burst->rateOverTime = 0.0f;
                              burst->bursts = {{0.0f, 60}};
                              // Equal to the burst count, so raising the burst alone would lose
                              // the extra sparks.
                              burst->maxParticles = 60;
                              burst->startLifetime = Vec2(0.3f, 0.7f);
                              burst->startSpeed = Vec2(4.0f, 10.0f);
                              burst->startSize = Vec2(0.08f, 0.16f);
                              burst->gravity = Vec3(0.0f, -9.81f, 0.0f);
                              burst->shape = platform::ParticleShape::Cone;
                              burst->angle = 60.0f;
                              // Additive and unlit together: sparks brighten what lies behind them
                              // and keep their glow in the dark.
                              burst->blend = platform::BlendMode::Additive;
                              burst->lit = false;
                              burst->colorOverLifetime.keys = {{0.0f, Color(1.0f, 0.95f, 0.6f, 1.0f)},
                                                               {0.5f, Color(1.0f, 0.55f, 0.15f, 0.9f)},
                                                               {1.0f, Color(0.8f, 0.2f, 0.05f, 0.0f)}};
                              auto* recycler = sparks->AddComponent<Orvik::ParticleSystemRecycler>();
                              // Sparks live 0.7 seconds at most, which leaves 0.3 to spare.
                              recycler->TimeOut = 1.0f;
                              return sparks;
                            }};
}

// Appending may move the bins already in `pools`, so pointers or references to them must be taken
// only after this call.
void AddEffectPools(std::vector<Orvik::RecycleBin>& pools, platform::Transform* parent) {
  // Four wheels' puffs for two seconds at five a second, and a few crashes at once.
  pools.emplace_back("Dust", 24, DustTemplate(), 4, parent);
  pools.emplace_back("Sparks", 6, SparksTemplate(), 2, parent);
}

}  // namespace content
