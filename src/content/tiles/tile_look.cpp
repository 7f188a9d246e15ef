/*
 * Hands out the three materials the tiles share and, on the way, gives the world its sky and haze.
 * Each material is looked up by name in the engine's asset cache, and its maker runs only when
 * that name is not there yet. The sky lives in the render world's settings, where its presence
 * decides whether the light and fog are set at all.
 */
#include "content/tiles/tile_look.hpp"

#include "content/tiles/tile_terrain.hpp"
#include "platform/render/render_world.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Material;

// The road lies over the ground, and both under everything else: they draw after the rest, so
// that the pixels hidden by buildings, vehicles and the road are not shaded twice.
constexpr int kRoadDrawOrder = 1;
constexpr int kGroundDrawOrder = 2;

std::shared_ptr<Material> Textured(platform::Engine& engine, const char* name, const char* textureName,
                                   std::shared_ptr<platform::Texture> (*make)(), int drawOrder) {
  return engine.assets().GetOrCreate<Material>(name, [&] {
    // The texture is cached under its own name, apart from the material that shows it.
    auto texture = engine.assets().GetOrCreate<platform::Texture>(textureName, make);
    auto material = std::make_shared<Material>(name);
    material->SetMainTexture(std::move(texture));
    material->drawOrder = drawOrder;
    return material;
  });
}

void GiveSky(platform::Engine& engine) {
  auto& settings = platform::RenderWorld::Of(engine).settings;
  // A world that already has a skybox keeps its own ambient light and fog as well, since
  // everything below is skipped.
  if (settings.skybox) return;
  settings.skybox = engine.assets().GetOrCreate<Material>("Tile/Sky", [] {
    auto sky = std::make_shared<Material>("Tile/Sky", std::string(platform::shaders::kSkybox));
    sky->SetColor("_SkyTint", Color(0.24f, 0.47f, 0.86f, 1.0f));
    sky->SetColor("_HorizonColor", Color(0.78f, 0.85f, 0.93f, 1.0f));
    sky->SetColor("_GroundColor", Color(0.42f, 0.44f, 0.40f, 1.0f));
    sky->SetFloat("_Exposure", 1.0f);
    return sky;
  });
  settings.ambientLight = Color(0.44f, 0.47f, 0.54f, 1.0f);
  settings.fog = true;
  settings.fogMode = platform::FogMode::Linear;
  // The same colour as the sky's `_HorizonColor`, so that distant land fades into the horizon;
  // change the two together.
  settings.fogColor = Color(0.78f, 0.85f, 0.93f, 1.0f);
  settings.fogStartDistance = 150.0f;
  settings.fogEndDistance = 950.0f;
}

}  // namespace

TileLook TileLook::Of(platform::Engine& engine) {
  GiveSky(engine);
  TileLook look;
  look.ground = Textured(engine, "Tile/GroundMaterial", "Tile/Ground", &MakeTileGroundTexture, kGroundDrawOrder);
  look.road = Textured(engine, "Tile/RoadMaterial", "Tile/Asphalt", &MakeAsphaltTexture, kRoadDrawOrder);
  look.props = engine.assets().GetOrCreate<Material>("Tile/PropsMaterial", [] { return std::make_shared<Material>("Tile/PropsMaterial"); });
  return look;
}

}  // namespace content
