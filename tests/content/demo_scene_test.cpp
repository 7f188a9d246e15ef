/*
 * Runs the demo scene twice, once against null backends for graphics and sound and once in a
 * hidden GL window. The first run counts what was submitted and presses the button to catch its
 * clip; the second reads the picture back and samples colours at chosen points. The scene is
 * loaded asynchronously, so both run some frames before looking at anything.
 */
#include <gtest/gtest.h>

#include "content/demo/demo_scene.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/ui_layer.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_scene.hpp"

namespace {

using namespace platform;

struct Rgb {
  int r, g, b;
};

// Row 0 is the top of the picture and a pixel takes four bytes: in a 640 wide image (95, 51)
// starts at (51 * 640 + 95) * 4 = 130940. There is no range check, so x and y must lie inside the
// image.
Rgb At(const Image& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

void LoadDemo(Engine& engine) {
  content::RegisterDemoScene(engine);
  engine.scenes().LoadAsync("Demo");
}

TEST(DemoScene, RunsHeadlessAndClicksMakeASound) {
  LogCapture log;
  auto& sound = static_cast<NullAudioBackend&>(Audio::Use(std::make_unique<NullAudioBackend>()));
  Engine engine;
  auto backend = std::make_unique<NullBackend>();
  // Taken before the move, and valid for as long as the renderer owns the backend.
  NullBackend* null = backend.get();
  RenderSystem renderer(engine, std::move(backend));
  LoadDemo(engine);
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(null->frames(), 10u);
  EXPECT_EQ(null->lastPasses(), 2u) << "the minimap and the main camera";
  EXPECT_GE(null->lastItems(), 8u);
  EXPECT_EQ(null->lastOverlays(), 4u) << "a line batch and a text batch for each of the two cameras";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(ui::Press(engine, "TombolDemo"));
  engine.Frame(1.0f / 60.0f);
  // Exactly one, so the ten frames before the press must have recorded nothing.
  ASSERT_EQ(sound.records().size(), 1u);
  EXPECT_EQ(sound.records()[0].kind, AudioRecord::Kind::kOneShot);
  EXPECT_EQ(sound.records()[0].clip, "Klik");
}

TEST(DemoScene, DrawsEveryPieceOffscreen) {
  WindowError error;
  // Opened before GlBackend::Create, because GL calls need a current context.
  auto window = Window::Open(WindowOptions{"demo", 640, 360, true, false}, error);
  ASSERT_NE(window, nullptr);
  Engine engine;
  RenderSystem renderer(engine, GlBackend::Create());
  renderer.SetSurfaceSize(640, 360);
  ui::Screen::SetSize(Vec2(640, 360));
  UiLayer layer(Resources::Of(engine), renderer.glyphTextures());
  renderer.SetScreenSource([&](std::vector<ScreenBatch>& batches, Vec2) {
    for (const ui::DrawList& list : ui::UiScene::BuildDrawLists(engine)) layer.Append(list, batches);
  });
  LoadDemo(engine);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  Image image = renderer.backend().ReadPixels();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 360);
  EXPECT_TRUE(WritePng(testing::TempDir() + "demo_scene.png", image));
  const Rgb sky = At(image, 320, 2);
  EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
  // The emissive sign's lit bars glow green wherever the light sheet is on: look across its face.
  Camera* eye = Camera::Main(engine);
  ASSERT_NE(eye, nullptr);
  // Screen points count y from the bottom and image rows from the top, hence the 360 - y in the
  // lookups: a point 270 up is read from row 90.
  const Vec3 sign = eye->WorldToScreenPoint(Vec3(-1.5f, 2.4f, 7.4f), Vec2(640, 360));
  // The limit on red keeps white and yellow pixels from counting as green. Six of the 41 columns
  // are enough.
  int glowing = 0;
  for (int dx = -20; dx <= 20; ++dx) {
    const Rgb p = At(image, static_cast<int>(sign.x) + dx, 360 - static_cast<int>(sign.y));
    glowing += p.g > 200 && p.r < 150;
  }
  EXPECT_GT(glowing, 5) << "bright green bars on the sign";
  // The UI's green button "TombolDemo" in the panel at the top left.
  const Rgb button = At(image, 95, 51);
  EXPECT_GT(button.g, button.r + 40);
  // The bus's headlamps are emissive, so near white even in its own shadow.
  const Vec3 lamp = eye->WorldToScreenPoint(Vec3(3.2f, 0, 3.5f) + math::Rotate(math::Euler(0, 205, 0), Vec3(0.8f, 0.95f, 4.1f)), Vec2(640, 360));
  const Rgb headlamp = At(image, static_cast<int>(lamp.x), 360 - static_cast<int>(lamp.y));
  EXPECT_GT(headlamp.r + headlamp.g + headlamp.b, 600);
  // The size is static and outlives this test, so later tests in the same process would otherwise
  // lay out at 640 by 360.
  ui::Screen::SetSize(Vec2(1280, 720));
}

}  // namespace
