/*
 * Samples the ground of one tile on a regular grid, turns pieces of that grid into coloured
 * meshes, and draws the small ground and asphalt textures. The constructor takes each height from
 * GroundAt, which pulls the noise hills down to the road bed, then passes the result through the
 * railway and, last, the ferry. NormalAt and BuildChunk read the stored heights, so a chunk's
 * shape and shading both follow the grid.
 */
#include "content/tiles/tile_terrain.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tiles/tile_ferry.hpp"
#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_mesh_writer.hpp"
#include "content/tiles/tile_noise.hpp"
#include "content/tiles/tile_railway.hpp"

namespace content {
namespace {

constexpr std::uint32_t kHillSeed = 0x7E11u;
constexpr std::uint32_t kTintSeed = 0x6A55u;

// An S-curve from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, but edge0
// may be the larger, which turns the ramp round: with 16 and 7, an x of 11.5 gives 0.5 and
// anything from 16 up gives 0.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

platform::Image BlankImage(int size) {
  platform::Image image;
  image.width = image.height = size;
  image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
  return image;
}

// Sets red, green and blue; alpha keeps the 255 that BlankImage filled in. The clamp keeps the
// cast to a byte in range.
void PutTexel(platform::Image& image, int x, int y, float r, float g, float b) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  image.rgba[i] = static_cast<std::uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255.0f);
  image.rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f);
  image.rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255.0f);
}

// Value noise on a lattice that wraps every `period` cells, so a texture made of it tiles.
float WrappedNoise(int x, int y, int cellSize, int period, std::uint32_t seed) {
  // x and y must not be negative. With 16-texel cells and a period of 4, texel 63 lies in cell 3
  // and its right-hand lattice point is 4 % 4 = 0, the one texel 0 starts from, so opposite edges
  // join.
  const int cx = x / cellSize, cy = y / cellSize;
  float tx = static_cast<float>(x % cellSize) / cellSize, ty = static_cast<float>(y % cellSize) / cellSize;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  auto at = [&](int i, int j) { return TileNoise::Hash(i % period, j % period, seed); };
  const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * tx;
  const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace

TileTerrain::TileTerrain(const TileRoad& road) : road_(road) {
  const float west = road.startX() - TileRoad::kOverhang;
  const float east = road.startX() + 2000.0f + TileRoad::kOverhang;
  columns_ = static_cast<int>(std::lround((east - west) / kCell)) + 1;
  rows_ = static_cast<int>(std::lround((kFarZ - kNearZ) / kCell)) + 1;
  origin_ = platform::Vec3(west, 0.0f, kNearZ);
  heights_.resize(static_cast<std::size_t>(columns_) * rows_);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      heights_[static_cast<std::size_t>(row) * columns_ + column] =
          GroundAt(origin_.x + column * kCell, origin_.z + row * kCell);
    }
  }
}

float TileTerrain::Hills(float worldX, float worldZ, float distanceFromRoad) {
  const float d = std::abs(distanceFromRoad);
  // The hills swell with distance: the noise is scaled by 54 at the road and by about 151 at 600
  // units from it.
  const float amplitude = 30.0f + 0.09f * d;
  const float hills = TileNoise::Fractal(worldX, worldZ, 380.0f, 4, kHillSeed) * amplitude * 1.8f;
  // Land rises slowly away from the road so that the far edges are hills, not a cliff into the sky.
  return 100.0f + hills + 0.03f * d;
}

float TileTerrain::GroundAt(float worldX, float worldZ) const {
  const float localX = std::clamp(worldX - road_.startX(), -TileRoad::kOverhang, 2000.0f + TileRoad::kOverhang);
  const float d = road_.SignedOffset(worldX, worldZ);
  const float bed = road_.CentreAt(localX).y - kRoadBed;
  const bool city = localX > TileRoad::kCityStart - 100.0f && localX < TileRoad::kCityEnd + 100.0f;
  // Up to this distance the ground keeps the road bed, and 80 units further on it is all hill. In
  // open country that is 24 and 104 units, so 64 units out gives a blend of one half before side
  // roads reduce it.
  const float level = city ? 75.0f : 24.0f;
  // Level land along the side roads too.
  const float blend = SmoothStep(level, level + 80.0f, std::abs(d)) * (1.0f - SideRoadLevelling(localX, d));
  return FerryGround(road_, worldX, worldZ,
                     RailwayGround(road_, worldX, worldZ, bed + (Hills(worldX, worldZ, d) - bed) * blend, 1.0f - blend));
}

platform::Vec3 TileTerrain::NormalAt(int column, int row) const {
  // The slope is taken across both neighbours, or across one cell at the grid's edge, hence the
  // division by the real span. A rise of 20 over 40 units gives a normal whose y is 0.894.
  const int x0 = std::max(column - 1, 0), x1 = std::min(column + 1, columns_ - 1);
  const int z0 = std::max(row - 1, 0), z1 = std::min(row + 1, rows_ - 1);
  const float dx = (HeightAt(x1, row) - HeightAt(x0, row)) / (static_cast<float>(x1 - x0) * kCell);
  const float dz = (HeightAt(column, z1) - HeightAt(column, z0)) / (static_cast<float>(z1 - z0) * kCell);
  return glm::normalize(platform::Vec3(-dx, 1.0f, -dz));
}

std::shared_ptr<platform::Mesh> TileTerrain::BuildChunk(int firstColumn, int lastColumn, int firstRow, int lastRow,
                                                        std::string name) const {
  firstColumn = std::clamp(firstColumn, 0, columns_ - 1);
  // The lower bound is the clamped first column, so a reversed range shrinks to a single column,
  // which has vertices but no triangles.
  lastColumn = std::clamp(lastColumn, firstColumn, columns_ - 1);
  firstRow = std::clamp(firstRow, 0, rows_ - 1);
  lastRow = std::clamp(lastRow, firstRow, rows_ - 1);
  TileMeshWriter writer;
  const int width = lastColumn - firstColumn + 1;
  const platform::Color grass(0.36f, 0.55f, 0.25f, 1.0f), dry(0.55f, 0.56f, 0.30f, 1.0f);
  const platform::Color rock(0.50f, 0.47f, 0.42f, 1.0f), verge(0.52f, 0.48f, 0.38f, 1.0f);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const float wx = origin_.x + column * kCell, wz = origin_.z + row * kCell;
      const platform::Vec3 normal = NormalAt(column, row);
      const float tint = TileNoise::Fractal(wx, wz, 160.0f, 2, kTintSeed) * 0.5f + 0.5f;
      platform::Color color = grass + (dry - grass) * tint;
      // Rock starts to show where normal.y falls below 0.93 and is full at 0.80. The verge colour
      // goes on after it and covers at most 70 percent.
      color = color + (rock - color) * SmoothStep(0.93f, 0.80f, normal.y);
      color = color + (verge - color) * SmoothStep(16.0f, 7.0f, std::abs(road_.SignedOffset(wx, wz))) * 0.7f;
      color.a = 1.0f;
      writer.Vertex(platform::Vec3(column * kCell, HeightAt(column, row), row * kCell), normal,
                    platform::Vec2(wx, wz) / 12.0f, color);
    }
  }
  const platform::Vec3 up(0.0f, 1.0f, 0.0f);
  for (int row = 0; row < lastRow - firstRow; ++row) {
    for (int c = 0; c + 1 < width; ++c) {
      // Indices count from the chunk's own first vertex: with a width of 3, the first cell is 0,
      // 1, 4 and 0, 4, 3.
      const auto a = static_cast<std::uint32_t>(row * width + c);
      const auto b = a + 1, d = a + static_cast<std::uint32_t>(width), e = d + 1;
      writer.Triangle(a, b, e, up);
      writer.Triangle(a, e, d, up);
    }
  }
  return writer.Build(std::move(name));
}

std::shared_ptr<platform::Texture> MakeTileGroundTexture() {
  constexpr int kSize = 64;
  platform::Image image = BlankImage(kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float blades = TileNoise::Hash(x, y, 0x3131u);
      // Four cells of 16 texels span the image exactly, so the patches wrap at its edge.
      const float patch = WrappedNoise(x, y, 16, kSize / 16, 0x4242u);
      const float v = 0.84f + 0.06f * patch + 0.08f * (blades - 0.5f);
      PutTexel(image, x, y, v * 0.98f, v, v * 0.92f);
    }
  }
  auto texture = std::make_shared<platform::Texture>("Tile/Ground", std::move(image));
  return texture;
}

std::shared_ptr<platform::Texture> MakeAsphaltTexture() {
  constexpr int kSize = 64;
  platform::Image image = BlankImage(kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float grit = TileNoise::Hash(x, y, 0x5151u);
      const float v = 0.86f + 0.14f * grit;
      PutTexel(image, x, y, v, v, v);
    }
  }
  return std::make_shared<platform::Texture>("Tile/Asphalt", std::move(image));
}

}  // namespace content
