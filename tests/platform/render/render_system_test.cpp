/*
 * Runs the engine without a window and checks the FramePacket that RenderSystem builds from the
 * scene: its passes, overlays, lamps, shadows and quality values. The fixture sets up a tagged
 * camera at the origin looking along +z, a sun and one box in view. A test adds its own objects,
 * calls Step, and then reads renderer->lastFrame(). Each Step builds a new packet, so tests fetch
 * it again after changing the scene.
 */
#include <gtest/gtest.h>

#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/text_mesh.hpp"
#include "support/headless_engine.hpp"

namespace {

using namespace platform;

class NullRendering : public testing_support::HeadlessEngine {
 protected:
  NullRendering() {
    auto backend = std::make_unique<NullBackend>();
    // The pointer is taken before the move, because the renderer owns the backend from then on. It
    // is valid only as long as the renderer lives.
    null = backend.get();
    renderer = std::make_unique<RenderSystem>(engine, std::move(backend));
    GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform().SetRotation(math::Euler(50, 0, 0));
    sun->AddComponent<Light>();
    GameObject* box = engine.CreateGameObject("Box");
    box->transform().SetPosition(Vec3(0, 0, 10));
    auto* r = box->AddComponent<MeshRenderer>();
    r->SetMesh(MeshBuilder().AddBox(Vec3(0), Vec3(1)).Build("box"));
    r->SetSharedMaterial(std::make_shared<Material>());
  }
  // Also ends the life of the backend that null points to, while the base class's engine still
  // exists.
  ~NullRendering() override { renderer.reset(); }

  NullBackend* null = nullptr;
  std::unique_ptr<RenderSystem> renderer;
  Camera* camera = nullptr;
};

TEST_F(NullRendering, EveryFrameReachesTheBackend) {
  Step(3);
  EXPECT_EQ(null->frames(), 3u);
  // The box is the one mesh in the scene; camera and sun add no draw items.
  EXPECT_EQ(null->lastItems(), 1u);
  EXPECT_EQ(Camera::Main(engine), camera);
  EXPECT_TRUE(renderer->lastFrame().sun.has_value());
}

TEST_F(NullRendering, QualityLevelsSetScaleShadowsAndAntiAliasing) {
  const struct {
    int level;
    // Shadows start at level 3. Level 9 lies above the others used here and must still behave like
    // a high level, not fail or fall back to none. The fixture's sun gives the frame a light to
    // cast them.
    bool shadows;
  } cases[] = {{0, false}, {2, false}, {3, true}, {5, true}, {9, true}};
  for (const auto& c : cases) {
    engine.SetQualityLevel(c.level);
    Step();
    const FramePacket& frame = renderer->lastFrame();
    EXPECT_EQ(frame.shadows.has_value(), c.shadows) << c.level;
    // The shadow data and the map size have to agree: a level without shadows also asks for a map
    // of size 0.
    EXPECT_EQ(frame.quality.shadowMapSize > 0, c.shadows) << c.level;
  }
  engine.SetQualityLevel(0);
  Step();
  EXPECT_LT(renderer->lastFrame().quality.resolutionScale, 1.0f);
  EXPECT_EQ(renderer->lastFrame().quality.msaaSamples, 0);
  engine.SetQualityLevel(5);
  Step();
  EXPECT_GT(renderer->lastFrame().quality.msaaSamples, 1);
  EXPECT_GT(renderer->lastFrame().quality.drawDistance, QualityForLevel(0).drawDistance);
}

TEST_F(NullRendering, RenderTargetCamerasDrawBeforeScreenCameras) {
  GameObject* map = engine.CreateGameObject("Minimap");
  auto* minimap = map->AddComponent<Camera>();
  minimap->depth = -5.0f;
  // By depth alone the main camera would draw first, as -10 is below -5. The render target
  // overrides that, so a texture is ready before a screen camera may show it.
  camera->depth = -10.0f;
  minimap->targetTexture = Texture::RenderTarget("Map", 128, 64);
  Step();
  const FramePacket& frame = renderer->lastFrame();
  ASSERT_EQ(frame.passes.size(), 2u);
  EXPECT_EQ(frame.passes[0].target, minimap->targetTexture);
  EXPECT_EQ(frame.passes[1].target, nullptr);
  EXPECT_FLOAT_EQ(minimap->aspect(), 2.0f) << "the aspect follows the target's size";
}

// A map view drawn every third frame: listed on the first frame it is seen, then every third;
// the camera that draws to the screen every frame.
TEST_F(NullRendering, RenderTargetCameraDrawsEveryIntervalFrames) {
  GameObject* map = engine.CreateGameObject("Minimap");
  auto* minimap = map->AddComponent<Camera>();
  minimap->targetTexture = Texture::RenderTarget("Map", 64, 64);
  minimap->renderInterval = 3;
  std::vector<std::size_t> passes;
  for (int i = 0; i < 7; ++i) {
    Step();
    passes.push_back(renderer->lastFrame().passes.size());
  }
  // Two passes are the map and the screen, one is the screen alone. The map is drawn in frames 0,
  // 3 and 6.
  EXPECT_EQ(passes, (std::vector<std::size_t>{2, 1, 1, 2, 1, 1, 2}));
}

// A flat line lies on the ground wherever the camera is; one that faces the view stands up
// towards a camera beside it at ground level.
TEST_F(NullRendering, FlatLinesLieOnTheGround) {
  // The line runs along z and the camera stands 5 units to its side, so the two alignments spread
  // the width along different axes: flat along x, facing the view almost straight up along y.
  camera->transform().SetPosition(Vec3(5, 0.2f, 10));
  GameObject* route = engine.CreateGameObject("Route");
  auto* line = route->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(0, 0, 5), Vec3(0, 0, 15)});
  line->SetWidth(2.0f);
  for (LineAlignment alignment : {LineAlignment::Flat, LineAlignment::View}) {
    line->alignment = alignment;
    Step();
    const auto& overlays = renderer->lastFrame().passes[0].overlays;
    ASSERT_EQ(overlays.size(), 1u);
    float height = 0.0f, across = 0.0f;
    for (const Vertex& v : overlays[0].vertices) {
      height = std::max(height, std::abs(v.position.y));
      across = std::max(across, std::abs(v.position.x));
    }
    if (alignment == LineAlignment::Flat) {
      EXPECT_FLOAT_EQ(height, 0.0f);
      // Half of the width of 2 on each side of the centre line.
      EXPECT_FLOAT_EQ(across, 1.0f);
    } else {
      // Nearly the full half width of 1 points upwards; 0.5 leaves room for the slight tilt from
      // the camera's height of 0.2.
      EXPECT_GT(height, 0.5f);
    }
  }
}

TEST_F(NullRendering, LinesAndTextsBecomeTriangleBatches) {
  GameObject* route = engine.CreateGameObject("Route");
  auto* line = route->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(0, 0, 5), Vec3(1, 0, 6), Vec3(2, 0, 5)});
  line->SetWidth(0.5f);
  GameObject* sign = engine.CreateGameObject("Sign");
  sign->transform().SetPosition(Vec3(0, 2, 10));
  auto* text = sign->AddComponent<TextMesh>();
  text->text = "Satu";
  Step();
  const auto& overlays = renderer->lastFrame().passes[0].overlays;
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_EQ(overlays[0].vertices.size(), 12u) << "two segments of two triangles";
  EXPECT_EQ(overlays[1].vertices.size(), 4u * 6u) << "four glyphs";
  EXPECT_TRUE(overlays[1].alphaFromRed);
  // A line with fewer than two points draws nothing.
  line->SetPositions({Vec3(0)});
  // An empty text must leave no batch behind either, not even one without vertices.
  text->text.clear();
  Step();
  EXPECT_TRUE(renderer->lastFrame().passes[0].overlays.empty());
}

TEST_F(NullRendering, NearestLampsAreKeptUpToTheFrameLimit) {
  // Two lamps more than a frame can hold, 10 units apart in front of the camera. The list is
  // sorted from near to far, so it ends with the lamp at index kMaxFrameLamps - 1, and the two
  // farthest are dropped.
  for (int i = 0; i < static_cast<int>(platform::kMaxFrameLamps) + 2; ++i) {
    GameObject* lamp = engine.CreateGameObject("Lamp");
    lamp->transform().SetPosition(Vec3(0, 0, 5.0f + 10.0f * i));
    lamp->AddComponent<Light>()->type = LightType::Point;
  }
  Step();
  const auto& lamps = renderer->lastFrame().lamps;
  ASSERT_EQ(lamps.size(), platform::kMaxFrameLamps);
  EXPECT_FLOAT_EQ(lamps[0].position.z, 5.0f);
  EXPECT_FLOAT_EQ(lamps.back().position.z, 5.0f + 10.0f * static_cast<float>(platform::kMaxFrameLamps - 1));
}

// Beams and detail lamps (a vehicle's indicators and rear glow) from Good up; plain lamps always.
TEST_F(NullRendering, SpotLightsAndDetailLampsShineFromQualityGoodUp) {
  GameObject* beam = engine.CreateGameObject("Beam");
  // The z values 5, 6 and 8 fix the order of the list: the beam comes first and the plain lamp
  // last, which the index checks below rely on.
  beam->transform().SetPosition(Vec3(0, 1, 5));
  auto* spot = beam->AddComponent<Light>();
  spot->type = LightType::Spot;
  spot->spotAngle = 60.0f;
  GameObject* indicator = engine.CreateGameObject("Indicator");
  indicator->transform().SetPosition(Vec3(0, 1, 6));
  auto* detail = indicator->AddComponent<Light>();
  detail->type = LightType::Point;
  detail->detail = true;
  GameObject* glow = engine.CreateGameObject("Glow");
  glow->transform().SetPosition(Vec3(0, 1, 8));
  glow->AddComponent<Light>()->type = LightType::Point;
  struct Case {
    int level;
    std::size_t lamps;
  };
  // Level 2 keeps only the plain lamp, and from level 3 the beam and the detail lamp join it. The
  // sun is not counted, as it is held apart from the lamps.
  for (const Case c : {Case{2, 1}, Case{3, 3}, Case{5, 3}}) {
    engine.SetQualityLevel(c.level);
    Step();
    const auto& lamps = renderer->lastFrame().lamps;
    ASSERT_EQ(lamps.size(), c.lamps) << "level " << c.level;
    // No cosine is below -1, so with such a limit every direction counts as inside the cone.
    EXPECT_LT(lamps.back().spotCos, -1.0f) << "the point light shines every way";
    if (c.lamps == 3) {
      // spotAngle is the full opening, so 60 degrees gives the cosine of 30.
      EXPECT_NEAR(lamps[0].spotCos, 0.8660254f, 1e-5f) << "half the cone";
      EXPECT_NEAR(lamps[0].direction.z, 1.0f, 1e-5f) << "along the beam's forward axis";
    }
  }
}

}  // namespace
