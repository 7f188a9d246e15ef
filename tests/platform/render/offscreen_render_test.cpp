/*
 * Draws small scenes through the GL backend and checks single pixels read back from the finished
 * frame. The fixture opens a 160 by 90 window, puts a RenderSystem on top of an Engine and adds a
 * main camera. A test then adds objects, materials and settings, calls Frame to step the engine,
 * and picks colours out of the returned Image with At. The camera stands at height 1 and looks
 * along +z, so a box of size 2 at the origin fills part of the lower half of the picture.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/window.hpp"

using namespace platform;

namespace {

struct Pixel {
  int r, g, b;
};

// Four bytes per pixel, rows from the top: in a 160 wide image (80, 50) starts at byte (50 * 160 +
// 80) * 4 = 32320. The range is not checked, so x and y must lie inside the image. The colours are
// copied out, so the image may be a temporary.
Pixel At(const Image& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

class OffscreenRender : public ::testing::Test {
 protected:
  // The window comes first because the backend needs its graphics context. A failed ASSERT ends
  // SetUp and makes gtest skip the test body, so tests can use renderer and camera without
  // checking them.
  void SetUp() override {
    WindowError error;
    window = Window::Open(WindowOptions{"test", 160, 90, true, false}, error);
    ASSERT_NE(window, nullptr);
    auto backend = GlBackend::Create();
    ASSERT_NE(backend, nullptr);
    renderer = std::make_unique<RenderSystem>(engine, std::move(backend));
    renderer->SetSurfaceSize(160, 90);
    GameObject* cam = engine.CreateGameObject("Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(0, 1, -6));
  }

  Image Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    return renderer->backend().ReadPixels();
  }

  // Members are destroyed from the bottom up: the renderer and its backend go first, then the
  // engine they were built on, and the window with the graphics context last. Keep this order.
  std::unique_ptr<Window> window;
  Engine engine;
  std::unique_ptr<RenderSystem> renderer;
  Camera* camera = nullptr;
};

TEST_F(OffscreenRender, EmissiveBoxIsBrightAndSkyIsBehindIt) {
  auto sky = std::make_shared<Material>("Sky", std::string(shaders::kSkybox));
  sky->SetColor("_SkyTint", Color(0.1f, 0.3f, 0.9f, 1));
  sky->SetFloat("_Exposure", 1.0f);
  RenderWorld::Of(engine).settings.skybox = sky;
  GameObject* box = engine.CreateGameObject("Box");
  auto* r = box->AddComponent<MeshRenderer>();
  r->SetMesh(MeshBuilder().AddBox(Vec3(0), Vec3(2)).Build("box"));
  auto glow = std::make_shared<Material>("Glow");
  // The base colour alone would give about 25 of 255, so the brightness must come from the
  // emission: 255 for red and about 230 for green.
  glow->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
  glow->SetColor("_EmissionColor", Color(1.0f, 0.9f, 0.2f, 1));
  r->SetSharedMaterial(glow);
  const Image image = Frame(2);
  ASSERT_EQ(image.width, 160);
  ASSERT_EQ(image.height, 90);
  // The box's top edge is level with the camera and falls at the middle of the picture; row 50
  // lands on the front face.
  const Pixel center = At(image, 80, 50);
  EXPECT_GT(center.r, 220);
  EXPECT_GT(center.g, 200);
  const Pixel top = At(image, 80, 1);
  EXPECT_GT(top.b, top.r);
}

TEST_F(OffscreenRender, RenderTargetCameraFeedsAMaterial) {
  // A camera that sees only its red background draws into a texture shown on a quad ahead.
  auto target = Texture::RenderTarget("Mirror", 32, 32);
  GameObject* mirror_eye = engine.CreateGameObject("MirrorCamera");
  mirror_eye->transform().SetPosition(Vec3(0, -100, 0));
  auto* mirror = mirror_eye->AddComponent<Camera>();
  mirror->targetTexture = target;
  mirror->clearFlags = CameraClear::SolidColor;
  mirror->backgroundColor = Color(1, 0, 0, 1);
  mirror->cullingMask = 0;
  GameObject* screen = engine.CreateGameObject("Screen");
  screen->transform().SetPosition(Vec3(0, 1, 0));
  auto* r = screen->AddComponent<MeshRenderer>();
  r->SetMesh(MeshBuilder().AddQuad(Vec3(0), Vec2(4, 3)).Build("quad"));
  auto shown = std::make_shared<Material>("Shown", std::string(shaders::kUnlit));
  shown->SetMainTexture(target);
  r->SetSharedMaterial(shown);
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = Color(0, 0, 1, 1);
  // By the second frame the texture has been drawn at least once, whichever of the two cameras
  // goes first.
  const Image image = Frame(2);
  const Pixel center = At(image, 80, 45);
  EXPECT_GT(center.r, 240);
  EXPECT_LT(center.b, 10);
  const Pixel corner = At(image, 2, 2);
  EXPECT_GT(corner.b, 240) << "the main camera's own background around the quad";
}

TEST_F(OffscreenRender, LowQualityDrawsSmallerButTheFrameKeepsItsSize) {
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = Color(0, 1, 0, 1);
  engine.SetQualityLevel(0);
  const Image image = Frame(1);
  EXPECT_EQ(image.width, 160);
  EXPECT_EQ(image.height, 90);
  // The last pixel is the one left undrawn if the smaller picture were not stretched over the
  // whole surface.
  EXPECT_GT(At(image, 159, 89).g, 240);
}

TEST_F(OffscreenRender, ViewportLimitsWhereACameraDraws) {
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = Color(1, 1, 1, 1);
  // Fractions of the surface: x 0.5 and width 0.5 cover columns 80 to 159, and the second camera
  // takes 0 to 79. A clear that ignored the rect would paint over the other half and fail one of
  // the checks.
  camera->rect = ViewportRect{0.5f, 0.0f, 0.5f, 1.0f};
  GameObject* second = engine.CreateGameObject("Second");
  auto* left = second->AddComponent<Camera>();
  left->rect = ViewportRect{0.0f, 0.0f, 0.5f, 1.0f};
  left->clearFlags = CameraClear::SolidColor;
  left->backgroundColor = Color(0, 0, 0, 1);
  const Image image = Frame(1);
  EXPECT_LT(At(image, 10, 45).r, 10) << "left half: the second camera";
  EXPECT_GT(At(image, 150, 45).r, 245) << "right half: the main camera";
}

TEST_F(OffscreenRender, MirroredProjectionSwapsSides) {
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = Color(0, 0, 0, 1);
  camera->transform().SetPosition(Vec3(0, 0, -8));
  const auto cube = MeshBuilder().AddBox(Vec3(0), Vec3(2)).Build("cube");
  for (const auto& [x, color] : {std::pair{-2.5f, Color(1, 0, 0, 1)}, std::pair{2.5f, Color(0, 1, 0, 1)}}) {
    GameObject* box = engine.CreateGameObject("Box");
    box->transform().SetPosition(Vec3(x, 0, 0));
    auto* r = box->AddComponent<MeshRenderer>();
    r->SetMesh(cube);
    auto m = std::make_shared<Material>("Flat", std::string(shaders::kUnlit));
    m->SetColor(color);
    r->SetSharedMaterial(m);
  }
  Image image = Frame(1);
  EXPECT_GT(At(image, 56, 45).r, 200) << "red on the left (x is right)";
  EXPECT_GT(At(image, 104, 45).g, 200);
  // What a mirror camera does: flip x in the projection and cull the other side.
  camera->ResetProjectionMatrix();
  // With the scale on the right, x is negated in view space before the projection applies. The
  // reset makes the product start from the ordinary matrix, since flipping twice would cancel out.
  camera->SetProjectionMatrix(camera->projectionMatrix() * glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
  // Negating one axis reverses the winding of the triangles, so without this the faces turned to
  // the camera would be culled.
  camera->invertCulling = true;
  image = Frame(1);
  EXPECT_GT(At(image, 104, 45).r, 200) << "red on the right in the mirror";
  EXPECT_GT(At(image, 56, 45).g, 200);
}

TEST_F(OffscreenRender, SkyExposureScalesTheSky) {
  auto sky = std::make_shared<Material>("Sky", std::string(shaders::kSkybox));
  RenderWorld::Of(engine).settings.skybox = sky;
  sky->SetFloat("_Exposure", 1.0f);
  const Pixel bright = At(Frame(1), 80, 2);
  sky->SetFloat("_Exposure", 0.25f);
  const Pixel dim = At(Frame(1), 80, 2);
  // A quarter of the exposure must give less than half the blue, a loose bound that needs no exact
  // curve; the next check rules out a black sky.
  EXPECT_LT(dim.b * 2, bright.b);
  EXPECT_GT(dim.b, 0);
}

// Each draw gets a program with only the parts it needs (texture, lamps in reach, fog,
// lighting); the picture must be what the full shader would give.
TEST_F(OffscreenRender, EachSurfaceShowsWhatItsMaterialLampsAndFogAsk) {
  struct Case {
    const char* what;
    bool lit;
    bool texture;
    float lampDistance;  // from the box's front face; < 0: no lamp
    bool fog;
    int red, green, blue;  // expected centre colour, within 25
  };
  // The base colour is (200, 100, 50). Ambient light of 0.5 halves it to (100, 50, 25), the red
  // lamp raises red alone up to 255, full fog replaces everything with green, and a white texture
  // multiplies by 1.
  const Case cases[] = {
      {"unlit colour as is", false, false, -1.0f, false, 200, 100, 50},
      {"unlit, textured with white", false, true, -1.0f, false, 200, 100, 50},
      {"lit by ambient alone", true, false, -1.0f, false, 100, 50, 25},
      {"a red lamp in reach", true, false, 1.0f, false, 255, 50, 25},
      {"a red lamp out of reach", true, false, 30.0f, false, 100, 50, 25},
      {"fogged through", false, false, -1.0f, true, 0, 255, 0},
  };
  GameObject* box = engine.CreateGameObject("Box");
  auto* r = box->AddComponent<MeshRenderer>();
  r->SetMesh(MeshBuilder().AddBox(Vec3(0), Vec3(2)).Build("box"));
  auto white = std::make_shared<Texture>("White", Image{1, 1, {255, 255, 255, 255}});
  GameObject* lamp_object = engine.CreateGameObject("Lamp");
  auto* lamp = lamp_object->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->color = Color(1, 0, 0, 1);
  lamp->range = 4.0f;
  lamp->intensity = 2.0f;
  RenderSettings& settings = RenderWorld::Of(engine).settings;
  settings.ambientMode = AmbientMode::Flat;
  settings.ambientLight = Color(0.5f, 0.5f, 0.5f, 1);
  settings.fogColor = Color(0, 1, 0, 1);
  // The box's front face is 5 units from the camera, well past the fog's end at 1, so nothing of
  // its own colour remains.
  settings.fogStartDistance = 0.5f;
  settings.fogEndDistance = 1.0f;
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = Color(0, 0, 0, 1);
  for (const Case& c : cases) {
    auto m = std::make_shared<Material>("Case", std::string(c.lit ? shaders::kStandard : shaders::kUnlit));
    m->SetColor(Color(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1));
    if (c.texture) m->SetMainTexture(white);
    r->SetSharedMaterial(m);
    lamp_object->SetActive(c.lampDistance >= 0.0f);
    // The front face is at z = -1, so distance 1 puts the lamp at z = -2, inside its range of 4,
    // and distance 30 puts it at z = -31, outside. The max keeps the -1 marker out of the
    // position.
    lamp_object->transform().SetPosition(Vec3(0, 0, -1.0f - std::max(c.lampDistance, 0.0f)));
    settings.fog = c.fog;
    const Pixel p = At(Frame(1), 80, 50);
    EXPECT_NEAR(p.r, c.red, 25) << c.what;
    EXPECT_NEAR(p.g, c.green, 25) << c.what;
    EXPECT_NEAR(p.b, c.blue, 25) << c.what;
  }
}

TEST_F(OffscreenRender, SkyFillsOnlyWhatTheMeshesLeaveOpen) {
  auto sky = std::make_shared<Material>("Sky", std::string(shaders::kSkybox));
  sky->SetColor("_SkyTint", Color(0.1f, 0.3f, 0.9f, 1));
  RenderWorld::Of(engine).settings.skybox = sky;
  GameObject* box = engine.CreateGameObject("Box");
  auto* r = box->AddComponent<MeshRenderer>();
  r->SetMesh(MeshBuilder().AddBox(Vec3(0), Vec3(2)).Build("box"));
  auto red = std::make_shared<Material>("Red", std::string(shaders::kUnlit));
  red->SetColor(Color(1, 0, 0, 1));
  r->SetSharedMaterial(red);
  const Image image = Frame(1);
  const Pixel center = At(image, 80, 45);
  EXPECT_GT(center.r, 240);
  // Almost no blue here means the sky was not painted over the box.
  EXPECT_LT(center.b, 10);
  const Pixel top = At(image, 80, 1);
  EXPECT_GT(top.b, top.r) << "sky above the box";
}

}  // namespace
