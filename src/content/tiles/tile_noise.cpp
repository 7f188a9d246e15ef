/*
 * Makes repeatable noise without stored state: a hash gives each grid corner a number, Value
 * blends the four corners round a point, and Fractal sums layers of Value.
 */
#include "content/tiles/tile_noise.hpp"

#include <cmath>

namespace content {

float TileNoise::Hash(int x, int z, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(z) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so both 0 and 1 can come out.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float TileNoise::Value(float x, float z, float wavelength, std::uint32_t seed) {
  const float fx = x / wavelength, fz = z / wavelength;
  // Rounding down, not towards zero, keeps cells even across the origin: −0.25 lies in cell −1 at
  // 0.75.
  const float cx = std::floor(fx), cz = std::floor(fz);
  const int ix = static_cast<int>(cx), iz = static_cast<int>(cz);
  float tx = fx - cx, tz = fz - cz;
  // Eases the blend so that its slope is 0 at cell borders, which would otherwise show as creases.
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed);
  const float c = Hash(ix, iz + 1, seed), d = Hash(ix + 1, iz + 1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return (top + (bottom - top) * tz) * 2.0f - 1.0f;
}

float TileNoise::Fractal(float x, float z, float wavelength, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += Value(x, z, wavelength, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    wavelength *= 0.5f;
  }
  // Dividing by the summed weights (1.75 for three octaves) keeps the range of Value; with no
  // octaves the result is 0.
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace content
