/*
 * Draws tiles in a window through the GL backend and checks that each picture is brighter near its
 * top than near its bottom; the saved PNGs are for the finer judgement. The fixture builds a base
 * scene with a sun and a main camera, and tiles load beside it. For a view, the test turns a place
 * along the road into a camera position and a target, and Shoot moves the camera there and reads
 * back the pixels. A tile stays loaded while consecutive views ask for it, so the order of the
 * views decides how often tiles are swapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_road_mesh.hpp"
#include "content/tiles/tile_scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/window.hpp"

namespace {

using namespace platform;

// A tile drawn as a player sees it: from a chase camera over the road (and one from above the
// city), written to the temporary folder as tile<N>_<view>.png for a look by eye.
class TileView : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::InstallMemoryStore();
    for (int n = 1; n <= 8; ++n) PlayerPrefs::SetString("Kota" + std::to_string(n), "Kota Nomor " + std::to_string(n));
    WindowError error;
    window = Window::Open(WindowOptions{"tile", kWidth, kHeight, true, false}, error);
    ASSERT_NE(window, nullptr);
    renderer = std::make_unique<RenderSystem>(engine, GlBackend::Create());
    renderer->SetSurfaceSize(kWidth, kHeight);
    engine.SetQualityLevel(3);
    content::RegisterTileScenes(engine);
    engine.scenes().Register("Base", BuildAtOnce([](SceneBuild& build) {
      Engine& e = build.engine();
      GameObject* sun = e.CreateGameObject("Sun");
      sun->transform().SetRotation(math::Euler(50.0f, -30.0f, 0.0f));
      RenderWorld::Of(e).settings.sun = sun->AddComponent<Light>();
      GameObject* eye = e.CreateGameObject("Main Camera");
      eye->SetTag("MainCamera");
      eye->AddComponent<Camera>()->fieldOfView = 55.0f;
    }));
    engine.scenes().LoadAsync("Base");
    engine.Frame(1.0f / 60.0f);
  }
  void TearDown() override {
    renderer.reset();
    PlayerPrefs::InstallMemoryStore();
  }

  Image Shoot(const Vec3& eye, const Vec3& target) {
    Camera* camera = Camera::Main(engine);
    camera->transform().SetPosition(eye);
    camera->transform().LookAt(target);
    // Frames have to run after the move, or the pixels read back would still show the previous
    // pose.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    return renderer->backend().ReadPixels();
  }

  static constexpr int kWidth = 960;
  static constexpr int kHeight = 540;
  // The order of these members matters: they are destroyed in reverse, so the window outlives the
  // engine and the renderer drawing into it.
  std::unique_ptr<Window> window;
  Engine engine;
  std::unique_ptr<RenderSystem> renderer;
};

int Brightness(const Image& image, int x, int y) {
  // Four values per pixel, rows counted from the top: x 480, y 3 in a picture 960 wide starts at
  // (3 * 960 + 480) * 4 = 13440. Alpha is left out of the sum.
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
}

struct View {
  int tile;
  const char* name;
  float x;       // tile-local x of the camera; below 0: just before the first guard rail
  float ahead;   // how far ahead it looks
  float height;  // above the road
};

TEST_F(TileView, ShowsLandRoadAndSky) {
  int loaded = 0;
  for (View view : {View{2, "chase", 330.0f, 40.0f, 4.0f}, View{2, "city", 770.0f, 60.0f, 5.0f}, View{2, "above", 560.0f, 260.0f, 70.0f},
                    View{4, "rail", -1.0f, 40.0f, 4.0f}}) {
    SCOPED_TRACE(view.name);
    if (view.tile != loaded) {
      // The unload is not waited for; the loop below waits for the new tile, and its limit of 120
      // frames turns a stuck load into a failed assertion instead of a hang.
      if (loaded) engine.scenes().UnloadAsync("Terrain " + std::to_string(loaded));
      auto loading = engine.scenes().LoadAsync("Terrain " + std::to_string(view.tile), LoadSceneMode::Additive);
      for (int i = 0; i < 120 && !loading->isDone(); ++i) engine.Frame(1.0f / 60.0f);
      ASSERT_TRUE(loading->isDone());
      loaded = view.tile;
    }
    const content::TileRoad road(view.tile);
    if (view.x < 0.0f) {
      const content::TileTerrain terrain(road);
      // Walks the road station by station until either side has a rail, then backs off 30 so that
      // the rail lies ahead: a rail at 100 puts the camera at 70, one at 20 puts it at 0. Setting
      // view.x to zero or more also ends the loop, and a value still negative afterwards means
      // that no rail was found.
      for (float x = 0.0f; x < 2000.0f && view.x < 0.0f; x += content::kRoadStation) {
        if (content::RailAt(road, terrain, x, 1) || content::RailAt(road, terrain, x, -1)) view.x = std::max(0.0f, x - 30.0f);
      }
      ASSERT_GE(view.x, 0.0f) << "this tile has guard rails";
    }
    const Vec3 at = road.CentreAt(view.x) + road.LeftAt(view.x) * 2.0f;
    const Vec3 target = road.CentreAt(view.x + view.ahead) + Vec3(0.0f, 1.5f, 0.0f);
    Image image = Shoot(at + Vec3(0.0f, view.height, 0.0f), target);
    ASSERT_EQ(image.width, kWidth);
    EXPECT_TRUE(WritePng(testing::TempDir() + "tile" + std::to_string(view.tile) + "_" + view.name + ".png", image));
    // The top of the picture is sky, the bottom is road or land.
    EXPECT_GT(Brightness(image, kWidth / 2, 3), Brightness(image, kWidth / 2, kHeight - 3)) << "bright sky over darker land";
  }
}

}  // namespace
