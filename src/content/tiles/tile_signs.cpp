#include "content/tiles/tile_signs.hpp"

#include <cmath>

#include "content/tiles/tile_mesh_writer.hpp"
#include "drive/sign_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Vec3;

constexpr float kLabelHeight = 4.6f;

// A panel behind a label (in the label's own frame: the text faces −z) and two posts to the ground.
std::shared_ptr<platform::Mesh> PanelMesh(platform::Engine& engine, bool cityBoard) {
  const char* name = cityBoard ? "Tile/CityBoardPanel" : "Tile/SignPanel";
  return engine.assets().GetOrCreate<platform::Mesh>(name, [&] {
    TileMeshWriter writer;
    const Color face = cityBoard ? Color(0.10f, 0.22f, 0.52f, 1.0f) : Color(0.05f, 0.40f, 0.20f, 1.0f);
    const Color post(0.55f, 0.56f, 0.58f, 1.0f);
    const float width = cityBoard ? 17.0f : 14.0f;
    writer.Box(Vec3(0.0f, 0.0f, 0.2f), Vec3(width, 3.0f, 0.2f), 0.0f, face);
    writer.Box(Vec3(0.0f, 0.0f, 0.08f), Vec3(width - 0.5f, 2.6f, 0.02f), 0.0f, face * 1.25f);
    for (const float x : {-width * 0.35f, width * 0.35f}) {
      writer.Box(Vec3(x, -kLabelHeight * 0.5f - 0.4f, 0.35f), Vec3(0.25f, kLabelHeight + 1.0f, 0.25f), 0.0f, post);
    }
    return writer.Build(name);
  });
}

// Puts a label `offset` to the left of an eastbound driver at tile-local x, read by drivers going
// towards +x (`eastbound`) or −x.
void Stand(platform::Engine& engine, platform::GameObject* label, const TileRoad& road, float localX, float offset, bool eastbound,
           bool cityBoard, const std::shared_ptr<platform::Material>& material) {
  if (!label) return;
  Vec3 spot = road.CentreAt(localX) + road.LeftAt(localX) * offset;
  spot.x -= road.startX();
  const Vec3 along = road.DirectionAt(localX) * (eastbound ? 1.0f : -1.0f);
  label->transform().SetLocalPosition(spot + Vec3(0.0f, kLabelHeight, 0.0f));
  label->transform().SetLocalRotation(platform::math::LookRotation(along));
  if (auto* text = label->GetComponent<platform::TextMesh>()) {
    text->characterSize = cityBoard ? 2.2f : 1.8f;
    text->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  platform::GameObject* panel = engine.CreateGameObject("Panel", &label->transform());
  auto* renderer = panel->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(PanelMesh(engine, cityBoard));
  renderer->SetSharedMaterial(material);
}

// A label on the back of a city board, for the drivers leaving the city (the board faces those
// coming in): just behind the panel, turned round.
platform::TextMesh* BackOf(platform::Engine& engine, platform::GameObject* board) {
  if (!board) return nullptr;
  platform::GameObject* back = engine.CreateGameObject("Belakang", &board->transform());
  back->transform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.34f));
  back->transform().SetLocalRotation(platform::math::Euler(0.0f, 180.0f, 0.0f));
  auto* text = back->AddComponent<platform::TextMesh>();
  text->characterSize = 1.25f;
  text->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
  return text;
}

platform::GameObject* Label(platform::GameObject& root, const char* path) {
  platform::Transform* found = root.transform().Find(path);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

void DressTileSigns(platform::Engine& engine, platform::GameObject& tileRoot, const TileRoad& road,
                    const std::shared_ptr<platform::Material>& panelMaterial) {
  const float side = TileRoad::kKerbHalfWidth + 4.0f;
  Stand(engine, Label(tileRoot, "Rambu/RambuKota"), road, TileRoad::kCityStart - 130.0f, side, true, false, panelMaterial);
  Stand(engine, Label(tileRoot, "Rambu/RambuBerikut"), road, TileRoad::kCityEnd + 120.0f, side, true, false, panelMaterial);
  Stand(engine, Label(tileRoot, "Rambu/RambuSebelum"), road, TileRoad::kCityStart - 120.0f, -side, false, false, panelMaterial);
  platform::GameObject* west_board = Label(tileRoot, "PapanKota/PapanKota1");
  platform::GameObject* east_board = Label(tileRoot, "PapanKota/PapanKota2");
  Stand(engine, west_board, road, TileRoad::kCityStart - 30.0f, side + 1.0f, true, true, panelMaterial);
  Stand(engine, east_board, road, TileRoad::kCityEnd + 30.0f, -(side + 1.0f), false, true, panelMaterial);
  // Out of the city the boards' backs name the next cities, as the road signs do.
  platform::GameObject* signs = Label(tileRoot, "Rambu");
  if (auto* manager = signs ? signs->GetComponent<game::SignManager>() : nullptr) {
    manager->textNextCities = BackOf(engine, east_board);
    manager->textBeforeCities = BackOf(engine, west_board);
  }
}

}  // namespace content
