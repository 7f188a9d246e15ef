/*
 * Builds a tile's dirt lay-by from a layout read from JSON. Load hands the file's text to Parse,
 * which returns a range-checked layout or nothing, and Current keeps one result for the whole run.
 * BuildTileVerge samples a height field beside the road, gives it to a collider and sets up a
 * deformer, and draws the field as a row of mesh pieces. When ruts change the heights, the
 * deformer's callback marks pieces in VergeGround, which rebuilds them from the collider, the one
 * source of heights for the drawing.
 */
#include "content/tiles/tile_verge.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/tiles/tile_noise.hpp"
#include "platform/files/json_limits.hpp"
#include "controls/winch_script.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/kits/terrain_deformer.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/texture.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Columns of ground samples per drawn piece: a rut redraws only the pieces it touched.
constexpr int kPieceColumns = 50;
// Width over which the outer edge and both ends slope down under the land.
constexpr float kEdgeSlope = 1.5f;
// Where the land lies under the road's level (the road bed) and a hair below it.
constexpr float kLandBelowRoad = 0.25f;
// At 0.32 the rim ends 0.07 below the land, so the land covers it.
constexpr float kTuckedBelowRoad = 0.32f;

// Brown dirt with grit, stretched over the whole lay-by (its own copy per tile: ruts paint it).
std::shared_ptr<platform::Texture> DirtTexture(int tileNumber) {
  constexpr int kWidth = 256, kHeight = 32;
  platform::Image image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4, 255)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The tile number shifts the seed, so each tile gets its own pattern of grit.
      const float grit = TileNoise::Hash(x, y, 0x7171u + static_cast<unsigned>(tileNumber));
      const float v = 0.82f + 0.18f * grit;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::lround(255.0f * 0.58f * v));
      p[1] = static_cast<std::uint8_t>(std::lround(255.0f * 0.46f * v));
      p[2] = static_cast<std::uint8_t>(std::lround(255.0f * 0.33f * v));
    }
  }
  return std::make_shared<platform::Texture>("Tile/Verge " + std::to_string(tileNumber), std::move(image));
}

// Redraws the pieces of the lay-by's ground that ruts changed, once per frame.
class VergeGround : public platform::Behaviour {
 public:
  platform::Ref<platform::TerrainCollider> ground;
  std::vector<platform::Ref<platform::MeshRenderer>> pieces;
  // Numbers of the pieces waiting for a redraw. Being a set, it holds a piece once however many
  // ruts touch it in a frame.
  std::set<int> dirty;

  void Touched(int x0, int x1) {
    // The range is widened by a column on each side because pieces share their border columns. A
    // change at column 50 marks piece 49 / 50 = 0 and piece 51 / 50 = 1, and both hold column 50.
    // The last number may lie past the final piece; Redraw ignores it.
    for (int p = std::max(0, (x0 - 1) / kPieceColumns); p <= (x1 + 1) / kPieceColumns; ++p) dirty.insert(p);
  }

  void LateUpdate() override {
    for (const int piece : dirty) Redraw(piece);
    dirty.clear();
  }

  void Redraw(int piece) {
    const platform::TerrainCollider* g = ground.get();
    if (!g || piece < 0 || static_cast<std::size_t>(piece) >= pieces.size()) return;
    // The new mesh takes over the old one's name, so a piece stays recognisable after any number
    // of redraws.
    if (platform::MeshRenderer* renderer = pieces[static_cast<std::size_t>(piece)].get()) {
      renderer->SetMesh(PieceMesh(*g, piece, renderer->mesh() ? renderer->mesh()->name() : "Verge"));
    }
  }

  static std::shared_ptr<platform::Mesh> PieceMesh(const platform::TerrainCollider& g, int piece, const std::string& name) {
    const int x0 = piece * kPieceColumns;
    // The last column is included and is also the first of the next piece, so no gap opens between
    // them: piece 0 covers columns 0 to 50 and piece 1 columns 50 to 100. The final piece stops at
    // the grid's edge.
    const int x1 = std::min(g.columns() - 1, x0 + kPieceColumns);
    const Vec2 cell = g.cell();
    std::vector<platform::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const int across = x1 - x0 + 1;
    for (int z = 0; z < g.rows(); ++z) {
      for (int x = x0; x <= x1; ++x) {
        // Neighbours come from the whole grid, not just this piece, so a shared column gets the
        // same normal in both pieces.
        const float left = g.HeightAt(std::max(0, x - 1), z), right = g.HeightAt(std::min(g.columns() - 1, x + 1), z);
        const float near = g.HeightAt(x, std::max(0, z - 1)), far = g.HeightAt(x, std::min(g.rows() - 1, z + 1));
        platform::Vertex v;
        v.position = Vec3(x * cell.x, g.HeightAt(x, z), z * cell.y);
        v.normal = platform::math::Normalized(Vec3((left - right) / (2.0f * cell.x), 1.0f, (near - far) / (2.0f * cell.y)));
        // Texture coordinates run from 0 to 1 over the whole lay-by, since all the pieces show the
        // one dirt texture that ruts are painted into.
        v.uv = Vec2(static_cast<float>(x) / (g.columns() - 1), static_cast<float>(z) / (g.rows() - 1));
        vertices.push_back(v);
      }
    }
    for (int z = 0; z + 1 < g.rows(); ++z) {
      for (int x = 0; x + 1 < across; ++x) {
        const auto a = static_cast<std::uint32_t>(z * across + x), b = a + 1, c = a + across, d = c + 1;
        // Both triangles wind so that they face up. With 51 columns across, the first cell gives
        // 0, 51, 1 and 1, 51, 52.
        indices.insert(indices.end(), {a, c, b, b, c, d});
      }
    }
    return std::make_shared<platform::Mesh>(name, std::move(vertices), std::move(indices));
  }
};

}  // namespace

std::optional<TileVergeLayout> TileVergeLayout::Load(const std::filesystem::path& file) {
  const std::optional<std::string> text = platform::ReadJsonFile(file);
  if (!text) {
    platform::Log::Warning("Verge layout '{}' cannot be read; the lay-bys keep their built-in place", file.string());
    return std::nullopt;
  }
  return Parse(*text, file.string());
}

std::optional<TileVergeLayout> TileVergeLayout::Parse(std::string_view text, const std::string& file) {
  const nlohmann::json doc = platform::ParseJsonWithinLimits(text, file);
  // The key is checked first because operator[] on a const object must not be given a missing key.
  // A null pointer here becomes an exception below, so a bad document ends in the same warning as
  // a bad field.
  const nlohmann::json* v = doc.is_object() && doc.contains("verge") ? &doc["verge"] : nullptr;
  TileVergeLayout layout;
  try {
    if (!v || !v->is_object()) throw std::runtime_error("no \"verge\" object");
    layout.fromX = v->at("fromX").get<float>();
    layout.toX = v->at("toX").get<float>();
    layout.nearOffset = v->at("near").get<float>();
    layout.farOffset = v->at("far").get<float>();
    // The posts may be left out, which gives a lay-by without any, not the two built-in ones. The
    // four numbers above are required, and `at` throws when one is missing.
    layout.posts = v->value("posts", std::vector<float>{});
  } catch (const std::exception& e) {
    platform::Log::Warning("Verge layout '{}' is not usable ({}); the lay-bys keep their built-in place", file, e.what());
    return std::nullopt;
  }
  // The lower limits leave room for the slopes: 6 m of length keeps at least 3 m level between the
  // two ends, and 3 m of width keeps 1.5 m level inside the outer edge. The posts are not checked
  // here; BuildTileVerge drops those outside the lay-by.
  const bool sane = std::isfinite(layout.fromX) && std::isfinite(layout.toX) && std::isfinite(layout.nearOffset) &&
                    std::isfinite(layout.farOffset) && layout.fromX >= 0.0f && layout.toX <= 2000.0f &&
                    layout.toX - layout.fromX >= 4.0f * kEdgeSlope && layout.toX - layout.fromX <= 200.0f &&
                    layout.nearOffset >= 6.0f && layout.farOffset - layout.nearOffset >= 2.0f * kEdgeSlope &&
                    layout.farOffset <= 30.0f;
  if (!sane) {
    platform::Log::Warning("Verge layout '{}' wants fromX < toX within the tile (4 to 200 m long) and 6 <= near < far <= 30; "
                           "the lay-bys keep their built-in place", file);
    return std::nullopt;
  }
  return layout;
}

const TileVergeLayout& TileVergeLayout::Current() {
  // Read on the first call and kept, so later changes to the file show only after a restart.
  static const TileVergeLayout layout = Load(platform::AssetsFolder() / "tiles" / "verge.json").value_or(TileVergeLayout{});
  return layout;
}

GameObject* BuildTileVerge(platform::Engine& engine, GameObject& root, const TileRoad& road,
                           std::shared_ptr<platform::Material> posts, const TileVergeLayout& layout) {
  const float length = layout.toX - layout.fromX;
  const float width = layout.farOffset - layout.nearOffset;
  // Rounded up, plus one for the closing edge. The built-in layout is 55 by 7.1 m, which makes 276
  // columns and 37 rows; the last row then lies at 7.2 m, slightly past the width.
  const int columns = static_cast<int>(std::ceil(length / kVergeCell)) + 1;
  const int rows = static_cast<int>(std::ceil(width / kVergeCell)) + 1;
  // The lay-by lies where the road runs straight along x; its grid starts at the inner west corner.
  const Vec3 corner_world = road.CentreAt(layout.fromX) + road.LeftAt(layout.fromX) * layout.nearOffset;
  const Vec3 corner = corner_world - Vec3(road.startX(), 0.0f, 0.0f);

  std::vector<float> heights(static_cast<std::size_t>(columns) * rows);
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const float along = x * kVergeCell;
      const float out = z * kVergeCell;
      // Heights are relative to the corner, which is also the object's position, so the dirt
      // follows the road's rise and fall.
      const float road_y = road.CentreAt(layout.fromX + along).y - corner_world.y;
      // Level dirt a little under the road, sloping under the land at the outer edge and the ends.
      const float edge = std::min({along, length - along, width - out}) / kEdgeSlope;
      // The clamp also catches samples past the edge, where the distance is negative. With t at 0
      // the dirt lies 0.32 under the road and at 1 it lies 0.05 under; 0.75 m from an end t is
      // 0.5, which gives 0.185. The inner edge takes no part in the minimum and stays level with
      // the road's shoulder.
      const float t = std::clamp(edge, 0.0f, 1.0f);
      heights[static_cast<std::size_t>(z) * columns + x] = road_y - (kTuckedBelowRoad + (kVergeBelowRoad - kTuckedBelowRoad) * t);
    }
  }

  GameObject* verge = engine.CreateGameObject("Verge", &root.transform());
  verge->transform().SetLocalPosition(corner);
  auto* ground = verge->AddComponent<platform::TerrainCollider>();
  ground->SetHeights(columns, rows, heights, Vec2(kVergeCell), 1.0f);
  auto* deformer = verge->AddComponent<platform::TerrainDeformer>();
  // Ruts sink a few centimetres per pass and never below the land around.
  deformer->depthPerIntensity = 0.06f;
  // This comes to 0.18, so on the level part a full rut lies 0.23 under the road, still 2 cm above
  // the land.
  deformer->maxDepth = kLandBelowRoad - kVergeBelowRoad - 0.02f;
  deformer->rutColor = Color(0.22f, 0.15f, 0.09f, 1.0f);
  deformer->groundTexture = DirtTexture(road.tileNumber());

  auto material = std::make_shared<platform::Material>("Tile/Verge");
  material->SetMainTexture(deformer->groundTexture);
  auto* look = verge->AddComponent<VergeGround>();
  look->ground = ground;
  // Taking off two avoids a last piece of a single column: 251 columns make 5 pieces, 252 make 6.
  const int pieces = (columns - 2) / kPieceColumns + 1;
  for (int p = 0; p < pieces; ++p) {
    GameObject* piece = engine.CreateGameObject("Verge " + std::to_string(p), &verge->transform());
    auto* renderer = piece->AddComponent<platform::MeshRenderer>();
    renderer->SetMesh(VergeGround::PieceMesh(*ground, p, "Tile " + std::to_string(road.tileNumber()) + "/Verge " + std::to_string(p)));
    renderer->SetSharedMaterial(material);
    renderer->castShadows = false;
    look->pieces.emplace_back(renderer);
  }
  // The callback holds a Ref instead of a bare pointer and checks it on each call, as the
  // component may be gone by then.
  const platform::Ref<VergeGround> redraw(look);
  deformer->onHeightsChanged = [redraw](int x0, int, int x1, int) {
    if (VergeGround* g = redraw.get()) g->Touched(x0, x1);
  };

  // Winch posts, yellow and black, at the outer edge.
  auto post_mesh = engine.assets().GetOrCreate<platform::Mesh>("Tile/WinchPost", [] {
    platform::MeshBuilder b;
    for (int band = 0; band < 4; ++band) {
      // Four bands of 0.35 stacked from the ground make 1.4, the height of the collider given to
      // each post below.
      b.AddBox(Vec3(0.0f, 0.175f + band * 0.35f, 0.0f), Vec3(0.22f, 0.35f, 0.22f),
               band % 2 ? Color(0.1f, 0.1f, 0.1f, 1) : Color(0.95f, 0.78f, 0.1f, 1));
    }
    return b.Build("Tile/WinchPost");
  });
  // This puts the posts 0.4 m inside the start of the outer slope, where the dirt is level and
  // their foot height fits it. The built-in layout gives 13.5 - 1.5 - 0.4 = 11.6.
  const float post_out = layout.farOffset - kEdgeSlope - 0.4f;
  int number = 0;
  for (const float px : layout.posts) {
    // Written as a negated range so that a NaN is skipped too. A skipped post uses up no number.
    if (!(px >= layout.fromX && px <= layout.toX)) continue;
    const Vec3 world = road.CentreAt(px) + road.LeftAt(px) * post_out + Vec3(0.0f, -kVergeBelowRoad, 0.0f);
    GameObject* post = engine.CreateGameObject("Tiang Winch " + std::to_string(++number), &root.transform());
    post->SetTag(game::winchScript::kAnchorTag);
    // Posts hang under the root, not under the verge, so only the tile's start is taken off and
    // not the lay-by's corner.
    post->transform().SetLocalPosition(world - Vec3(road.startX(), 0.0f, 0.0f));
    auto* renderer = post->AddComponent<platform::MeshRenderer>();
    renderer->SetMesh(post_mesh);
    renderer->SetSharedMaterial(posts);
    auto* box = post->AddComponent<platform::BoxCollider>();
    box->SetSize(Vec3(0.22f, 1.4f, 0.22f));
    box->SetCenter(Vec3(0.0f, 0.7f, 0.0f));
  }
  return verge;
}

}  // namespace content
