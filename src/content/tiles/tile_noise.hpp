#pragma once

#include <cstdint>

namespace content {

/// Smooth value noise over the plane, the same everywhere for the same seed.
class TileNoise {
 public:
  /// Noise in about −1..1 with features `wavelength` units across.
  static float Value(float x, float z, float wavelength, std::uint32_t seed);
  /// `octaves` layers of Value, each half as wide and half as strong as the one before.
  static float Fractal(float x, float z, float wavelength, int octaves, std::uint32_t seed);
  /// A whole-number hash in 0..1 (for picking things per grid cell or per texel).
  static float Hash(int x, int z, std::uint32_t seed);
};

}  // namespace content
