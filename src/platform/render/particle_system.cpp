/*
 * Ages, moves and emits the particles of one emitter, and gives their place, colour and size to
 * the renderer. Simulate works in a fixed order: age and move the living, drop the dead, emit what
 * is due, then remember the emitter's position for the next step. Births from the rate, from
 * bursts and from Emit go through Spawn, which enforces the limit and draws on the seeded
 * generator.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/texture.hpp"

namespace platform {

// Finds the first key at or past `t` and blends from the one before it, so keys must be in
// ascending order; nothing here sorts them. With the default keys, t = 0.25 gives white at alpha
// 0.75. Outside the keys the nearest end colour holds, and no keys at all give white.
Color ParticleGradient::Evaluate(float t) const {
  if (keys.empty()) return Color(1.0f);
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      const float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
      return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
    }
  }
  return keys.back().second;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  RenderWorld::Of(engine()).particles.Add(this);
  // Starting from the current place keeps a move made while disabled from spreading the next
  // particles across the gap.
  last_position_ = transform().position();
}

void ParticleSystem::OnDisable() { RenderWorld::Of(engine()).particles.Remove(this); }

// Play and Spawn both call this, so a system that only gets Emit is seeded as well. `seeded_` is
// needed beside `seeded_with_` because a seed of 0 equals its initial value.
void ParticleSystem::Reseed() {
  // A new seed starts its sequence; the same one goes on where it was.
  if (seeded_ && seeded_with_ == seed) return;
  random_.Seed(seed);
  seeded_with_ = seed;
  seeded_ = true;
}

void ParticleSystem::Play() {
  Reseed();
  playing_ = true;
  cycle_time_ = 0.0f;
  emit_debt_ = 0.0f;
  next_burst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

int ParticleSystem::Limit() const {
  const float share = QualityForLevel(engine().qualityLevel()).particleShare;
  // A maximum of 200 at a share of 0.25 gives 50; the result is at least 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(0, maxParticles)) * share)));
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn(1.0f);
}

void ParticleSystem::Spawn(float along) {
  if (static_cast<int>(particles_.size()) >= Limit()) return;
  Reseed();
  Particle p;
  Vec3 local(0.0f), direction(0.0f, 0.0f, 1.0f);
  switch (shape) {
    case ParticleShape::Point:
      direction = random_.OnUnitSphere();
      break;
    case ParticleShape::Sphere:
      local = random_.InsideUnitSphere() * radius;
      direction = glm::length(local) > 1e-6f ? glm::normalize(local) : random_.OnUnitSphere();
      break;
    case ParticleShape::Cone: {
      const Vec2 disc = random_.InsideUnitCircle();
      local = Vec3(disc.x * radius, disc.y * radius, 0.0f);
      // One disc point sets both the start and the tilt, so particles fan out from the axis: at
      // the rim, an angle of 45 has tangent 1 and the direction leans 45 degrees. The clamp stops
      // short of 90, where the tangent runs off to infinity.
      const float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
      direction = glm::normalize(Vec3(disc.x * spread, disc.y * spread, 1.0f));
      break;
    }
    case ParticleShape::Box:
      local = Vec3(random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y,
                   random_.Range(-0.5f, 0.5f) * boxSize.z);
      break;
  }
  const float speed = random_.Range(startSpeed.x, startSpeed.y);
  // The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
  p.lifetime = std::max(0.01f, random_.Range(startLifetime.x, startLifetime.y));
  p.size = std::max(0.0f, random_.Range(startSize.x, startSize.y));
  if (simulationSpace == ParticleSpace::World) {
    // Particles born over a frame spread back along the emitter's path, so a moving exhaust
    // leaves a trail rather than clumps.
    const Vec3 at = last_position_ + (transform().position() - last_position_) * along;
    p.position = at + transform().rotation() * local;
    p.velocity = transform().rotation() * direction * speed;
  } else {
    // Kept in the object's frame; WorldPosition applies the transform later, so these particles
    // follow the emitter.
    p.position = local;
    p.velocity = direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Age and move the living.
  const float keep = std::max(0.0f, 1.0f - drag * seconds);
  const Vec3 fall = simulationSpace == ParticleSpace::World ? gravity : transform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + fall * seconds) * keep;
    p.position += p.velocity * seconds;
  }
  // Removal comes before emission, so the dead free their places under Limit() for this step's
  // births.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    const float share = QualityForLevel(engine().qualityLevel()).particleShare;
    emit_debt_ += std::max(0.0f, rateOverTime) * share * seconds;
    // Whole particles are emitted and the fraction is carried over: rate 10 at full share over
    // 0.25 s gives 2.5, so 2 now and 3 after the next such step.
    const int due = static_cast<int>(emit_debt_);
    emit_debt_ -= static_cast<float>(due);
    for (int i = 0; i < due; ++i) Spawn((static_cast<float>(i) + 1.0f) / static_cast<float>(due));
    const float before = cycle_time_;
    cycle_time_ += seconds;
    while (next_burst_ < bursts.size() && bursts[next_burst_].time <= cycle_time_) {
      if (bursts[next_burst_].time >= before || before == 0.0f) {
        const int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(bursts[next_burst_].count) * share)));
        Emit(count);
      }
      ++next_burst_;
    }
    if (cycle_time_ >= duration) {
      if (loop) {
        // The overshoot carries into the next cycle: 5.02 s of a 5 s cycle becomes 0.02. The lower
        // bound avoids a modulo by zero, which gives NaN.
        cycle_time_ = std::fmod(cycle_time_, std::max(duration, 0.001f));
        next_burst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }
  // Updated last, since Spawn needs the previous position to place births along the path.
  last_position_ = transform().position();
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime); }

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorOf(const Particle& p) const { return colorOverLifetime.Evaluate(p.age / p.lifetime); }

float ParticleSystem::SizeOf(const Particle& p) const {
  const float scale = sizeOverLifetime.keys().empty() ? 1.0f : sizeOverLifetime.Evaluate(p.age / p.lifetime);
  return p.size * std::max(0.0f, scale);
}

std::shared_ptr<Texture> DefaultParticleTexture() {
  constexpr int kSide = 32;
  Image image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Smoothstep falloff: halfway out a = 0.5 gives alpha 128, and the corners, where r exceeds
      // 1, are fully transparent. Red, green and blue stay 255.
      image.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(255.0f * a * a * (3.0f - 2.0f * a)));
    }
  }
  auto texture = std::make_shared<Texture>("Particles/Puff", std::move(image));
  texture->wrap = TextureWrap::Clamp;
  return texture;
}

}  // namespace platform
