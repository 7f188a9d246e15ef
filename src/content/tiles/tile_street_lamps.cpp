/*
 * Lines both kerbs of the city with street lamps. One walk along each kerb gathers poles and arms
 * in one mesh, heads in a second, and a list of points for the lights. The group's LampuJalan
 * component then receives the switching hours, the head renderer with its lit and unlit materials,
 * and the lights, all of which start switched off.
 */
#include "content/tiles/tile_street_lamps.hpp"

#include <cmath>
#include <string>

#include "ambient/lampu_jalan.hpp"
#include "content/ambient/day_night_setup.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// Every this many units along each kerb, keeping this far from the junctions' centres.
constexpr float kSpacing = 28.0f;
constexpr float kJunctionClearance = 22.0f;
// Tile-local x of the junction centres. The loop below tests these two entries by index, so a
// third would need its own test.
constexpr float kJunctions[] = {940.0f, 1060.0f};
constexpr float kPoleHeight = 7.0f;
constexpr float kArm = 1.6f;

// Cached by name, so all tiles share one lit and one unlit material; changing either at run time
// shows on every tile's lamps.
std::shared_ptr<platform::Material> HeadMaterial(platform::Engine& engine, bool on) {
  const char* name = on ? "Tile/StreetLampOn" : "Tile/StreetLampOff";
  return engine.assets().GetOrCreate<platform::Material>(name, [on, name] {
    auto m = std::make_shared<platform::Material>(name);
    m->SetColor(on ? Color(1.0f, 0.93f, 0.75f, 1.0f) : Color(0.55f, 0.55f, 0.52f, 1.0f));
    m->SetColor("_EmissionColor", on ? Color(1.0f, 0.85f, 0.55f, 1.0f) : Color(0.0f, 0.0f, 0.0f, 1.0f));
    return m;
  });
}

}  // namespace

void BuildTileStreetLamps(platform::Engine& engine, GameObject& root, const TileRoad& road,
                          const std::shared_ptr<platform::Material>& props) {
  const StreetLampHours hours = StreetLampHoursFromAssets();
  GameObject* group = engine.CreateGameObject("LampuJalan", &root.transform());
  // Road points are in world coordinates; taking the root's position off brings them into the
  // frame of the group.
  const Vec3 origin = root.transform().position();
  platform::MeshBuilder poles, heads;
  std::vector<Vec3> lamp_points;
  const Color pole_colour(0.32f, 0.33f, 0.35f, 1.0f);
  int side_index = 0;
  for (const float side : {1.0f, -1.0f}) {
    // The two kerbs are staggered by half a spacing, so the pools of light alternate.
    for (float x = TileRoad::kCityStart + 10.0f + kSpacing * 0.5f * static_cast<float>(side_index); x < TileRoad::kCityEnd - 5.0f;
         x += kSpacing) {
      // Skipping a lamp still advances x by a full spacing, so the rhythm resumes unchanged past
      // the junction. A lamp at x = 930 is 10 from the first centre and is left out.
      if (std::abs(x - kJunctions[0]) < kJunctionClearance || std::abs(x - kJunctions[1]) < kJunctionClearance) continue;
      const Vec3 kerb = road.CentreAt(x) + road.LeftAt(x) * (side * (TileRoad::kKerbHalfWidth + 0.8f)) - origin;
      const Vec3 inward = -road.LeftAt(x) * side;
      poles.AddBox(kerb + Vec3(0.0f, kPoleHeight * 0.5f, 0.0f), Vec3(0.22f, kPoleHeight, 0.22f), pole_colour);
      // The box is aligned to the axes, so the arm's length is shared out by direction: pointing
      // straight along z it measures 0.12 by 0.12 by 1.72.
      poles.AddBox(kerb + inward * (kArm * 0.5f) + Vec3(0.0f, kPoleHeight - 0.1f, 0.0f),
                   Vec3(std::abs(inward.x) * kArm + 0.12f, 0.12f, std::abs(inward.z) * kArm + 0.12f), pole_colour);
      // The pole stands 0.8 outside the kerb line and the arm reaches 1.6 inward, so the head
      // hangs 0.8 inside it.
      const Vec3 head = kerb + inward * kArm + Vec3(0.0f, kPoleHeight - 0.25f, 0.0f);
      heads.AddBox(head, Vec3(0.7f, 0.22f, 0.7f), Color(1.0f));
      // The head reaches 0.11 below its centre; 0.3 puts the light clear beneath it.
      lamp_points.push_back(head - Vec3(0.0f, 0.3f, 0.0f));
    }
    ++side_index;
  }
  const std::string tile = std::to_string(road.tileNumber());
  auto* pole_renderer = group->AddComponent<platform::MeshRenderer>();
  pole_renderer->SetMesh(poles.Build("Tile " + tile + "/LampuJalan"));
  pole_renderer->SetSharedMaterial(props);

  // A renderer of their own lets the heads change material while the poles keep theirs.
  GameObject* head_object = engine.CreateGameObject("Kepala", &group->transform());
  auto* head_renderer = head_object->AddComponent<platform::MeshRenderer>();
  head_renderer->SetMesh(heads.Build("Tile " + tile + "/LampuJalan/Kepala"));
  head_renderer->castShadows = false;

  auto* lamps = group->AddComponent<game::LampuJalan>();
  lamps->onAt = hours.onAt;
  lamps->offAt = hours.offAt;
  lamps->heads = head_renderer;
  lamps->lampOn = HeadMaterial(engine, true);
  lamps->lampOff = HeadMaterial(engine, false);
  // Unlit heads match the lights, which are disabled below.
  head_renderer->SetSharedMaterial(lamps->lampOff);
  for (std::size_t i = 0; i < lamp_points.size(); ++i) {
    GameObject* point = engine.CreateGameObject("Cahaya " + std::to_string(i + 1), &group->transform());
    point->transform().SetLocalPosition(lamp_points[i]);
    auto* light = point->AddComponent<platform::Light>();
    light->type = platform::LightType::Point;
    light->color = Color(1.0f, 0.82f, 0.55f, 1.0f);
    light->intensity = 2.0f;
    light->range = 18.0f;
    // Casting light is a graphics-level choice, as for the vehicles' lamps.
    light->detail = true;
    light->SetEnabled(false);
    lamps->lights.push_back(light);
  }
}

}  // namespace content
