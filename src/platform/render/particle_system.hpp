#pragma once

// Particles: an emitter of short-lived points drawn as camera-facing quads, all the particles of
// one system in one draw. Simulated with the frame's game time and a generator of its own
// (`seed`), so that a run draws the same smoke every time and nothing else depends on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/animation_curve.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/math/random.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/material.hpp"

namespace platform {

class Texture;

enum class ParticleShape { Point, Sphere, Cone, Box };
enum class ParticleSpace { Local, World };

/// A colour over a particle's life: keys of (life fraction 0..1, colour), blended between.
struct ParticleGradient {
  std::vector<std::pair<float, Color>> keys{{0.0f, Color(1.0f)}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
  Color Evaluate(float t) const;
};

/// A burst: `count` particles at once, `time` seconds into each cycle of the emitter.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
};

class ParticleSystem : public Behaviour {
 public:
  // The emitter's cycle.
  /// Seconds of one cycle; with `loop` false the system stops emitting after one.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  /// The most particles alive at once (before the graphics level's share).
  int maxParticles = 200;
  /// Particles each second, and bursts of each cycle.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // Each new particle.
  Vec2 startLifetime{1.0f, 1.0f};
  Vec2 startSpeed{1.0f, 1.0f};
  Vec2 startSize{0.5f, 0.5f};
  /// Metres per second squared, added to the velocity each second (world space).
  Vec3 gravity{0.0f};
  /// Fraction of the velocity lost each second (air drag).
  float drag = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::World;

  // Where particles are born, in the object's frame: a point, a ball of `radius`, a cone of
  // `angle` degrees round the forward axis from a disc of `radius`, or a box of `boxSize`.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.1f;
  float angle = 20.0f;
  Vec3 boxSize{1.0f};

  // Over each particle's life.
  /// Multiplies the start size over the life fraction 0..1 (empty: 1).
  AnimationCurve sizeOverLifetime;
  ParticleGradient colorOverLifetime;

  // Drawing.
  /// Transparent (smoke, dust) or additive (sparks, glows).
  BlendMode blend = BlendMode::Transparent;
  /// Shaded by the scene's ambient and sun light (smoke darkens at night); glows are not.
  bool lit = true;
  /// The particle's picture; nullptr: a soft round puff.
  std::shared_ptr<Texture> texture;
  /// Seed of this system's own random numbers.
  std::uint64_t seed = 1;

  /// Starts (or restarts) emitting; particles alive go on.
  void Play();
  /// Stops emitting; particles alive live out their lives (or all go at once when `clear`).
  void Stop(bool clear = false);
  /// Removes every particle alive.
  void Clear();
  /// Emits `count` particles now (within the limit).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  /// Emitting or with particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Where a particle is drawn, in world space.
  Vec3 WorldPosition(const Particle& p) const;
  /// A particle's colour and size now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  /// Advances by `seconds` (Update does it with the frame's game time).
  void Simulate(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <typename T>
  friend class Registry;
  void Spawn(float along);
  void Reseed();
  int Limit() const;

  int registry_slot_ = -1;
  std::vector<Particle> particles_;
  Random random_{1};
  bool playing_ = false;
  bool seeded_ = false;
  std::uint64_t seeded_with_ = 0;
  float cycle_time_ = 0.0f;
  float emit_debt_ = 0.0f;
  std::size_t next_burst_ = 0;
  Vec3 last_position_{0.0f};
};

/// The soft round puff particles are drawn with when they have no picture of their own.
std::shared_ptr<Texture> DefaultParticleTexture();

}  // namespace platform
