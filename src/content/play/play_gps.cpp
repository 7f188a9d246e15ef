#include "content/play/play_gps.hpp"

#include "content/ui_builder.hpp"
#include "navigation/camera_minimap.hpp"
#include "navigation/nodara_gps.hpp"
#include "platform/log/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/texture.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// A clear blue, away from the road's greys, the grass and the kerbs' red and white.
const Color kRouteColor(0.10f, 0.55f, 1.0f, 0.95f);
const Color kMinimapFrame(0.05f, 0.07f, 0.10f, 0.85f);
const Color kMinimapGround(0.22f, 0.36f, 0.20f, 1.0f);
// The map view is small on the screen: a modest picture, drawn every third frame, seeing only
// the road round the vehicle (from 30 up, looking down 55°, the level ground in the picture lies
// 5 to 70 units along the view; the reach leaves room for valleys).
constexpr int kMinimapPixels = 192;
constexpr int kMinimapInterval = 3;
constexpr float kMinimapHalfHeight = 45.0f;
constexpr float kMinimapReach = 100.0f;
constexpr float kMinimapSize = 190.0f;

}  // namespace

void BuildPlayGps(platform::Engine& engine, game::GameManager& gm) {
  GameObject* gps = engine.CreateGameObject("GPS");
  auto* line = gps->AddComponent<platform::LineRenderer>();
  // A flat strip on the road, wide enough to read on the map view too.
  line->alignment = platform::LineAlignment::Flat;
  line->SetWidth(1.2f);
  line->SetColor(kRouteColor);
  gps->AddComponent<game::NodaraGPS>();

  auto picture = platform::Texture::RenderTarget("Play/Minimap", kMinimapPixels, kMinimapPixels);
  platform::Resources::Of(engine).RegisterTexture("Play/Minimap", picture);
  GameObject* eye = engine.CreateGameObject("CameraMinimap");
  eye->AddComponent<game::CameraMinimap>();
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kMinimapHalfHeight;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = kMinimapReach;
  camera->targetTexture = picture;
  camera->renderInterval = kMinimapInterval;
  camera->clearFlags = platform::CameraClear::SolidColor;
  camera->backgroundColor = kMinimapGround;
  camera->depth = -10.0f;

  GameObject* top = gm.PanelTopMenu.get();
  if (!top || !top->transform().parent()) {
    platform::Log::Error("The drive's HUD has no top bar; the minimap is left out of it");
    return;
  }
  GameObject* canvas = &top->transform().parent()->gameObject();
  // Top right, under the camera buttons and left of the gear selector; under the fade and panels.
  GameObject* frame = Control(engine, "Minimap", canvas, Vec2(1.0f, 1.0f), Vec2(-195.0f, -275.0f),
                              Vec2(kMinimapSize, kMinimapSize));
  frame->transform().SetSiblingIndex(top->transform().GetSiblingIndex() + 1);
  Box(frame, kMinimapFrame)->raycastTarget = false;
  GameObject* view = Control(engine, "MinimapView", frame, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(kMinimapSize - 10.0f));
  platform::ui::Image* image = Box(view, platform::Color(1.0f));
  image->sprite = "Play/Minimap";
  image->raycastTarget = false;
}

}  // namespace content
