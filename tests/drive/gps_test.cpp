#include <gtest/gtest.h>

#include "drive/spawn_manager.hpp"
#include "drive_fixture.hpp"
#include "navigation/nodara.hpp"
#include "navigation/nodara_gps.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui.hpp"

namespace {

using drive_testing::DriveScene;
using platform::Vec3;

class Gps : public DriveScene {
 protected:
  game::NodaraGPS* gps() const {
    platform::GameObject* object = engine.Find("GPS");
    return object ? object->GetComponent<game::NodaraGPS>() : nullptr;
  }
  const std::vector<Vec3>& line() const { return gps()->lineRenderer->positions; }
  /// Requests the road graph holds, waiting or being served.
  static std::size_t Held() {
    const game::Nodara* graph = game::Nodara::Current();
    return graph ? graph->waitingJobs() + (graph->hasActiveJob() ? 1u : 0u) : 0u;
  }
  static float Level(const Vec3& a, const Vec3& b) { return platform::math::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }
};

// Satu to Dua: on the first tile the line runs from the bus along the road to the tile's east
// end, where the way goes on; on the second, the last, it ends at the arrival marker.
TEST_F(Gps, LineRunsFromTheVehicleToTheTileEndThenToTheArrivalMarker) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  ASSERT_TRUE(gps() && gps()->lineRenderer);
  ASSERT_TRUE(StepUntil([&] { return line().size() > 2; }, 60));
  EXPECT_LT(Level(line().front(), Where()), 1e-3f);
  EXPECT_GT(line().back().x, 1900.0f);
  EXPECT_LE(line().back().x, 2000.0f);
  for (std::size_t i = 1; i < line().size(); ++i) {
    EXPECT_GE(line()[i].x, line()[i - 1].x - 1.0f) << "point " << i << " heads east along the road";
  }

  DriveOff();
  for (int i = 0; i < 120; ++i) {
    Step();
    ASSERT_LE(Held(), 1u) << "frame " << i;
  }
  EXPECT_LT(Level(line().front(), Where()), 1e-3f) << "the line starts at the moving bus";

  gm()->spawnManager->SensorPassed(*engine.Find("Terrain 1/Sensor2"));
  ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
  ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
  ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Terrain 2") && !TileLoaded("Terrain 1") && line().size() > 2; }, 120));
  const platform::GameObject* marker = engine.FindWithTag("Finish");
  ASSERT_NE(marker, nullptr);
  EXPECT_LT(Level(line().back(), marker->transform().position()), 1e-3f);
  EXPECT_LT(Level(line().back(), gm()->Spawn2->transform().position()), 1e-3f);
  EXPECT_LT(Level(line().front(), Where()), 1e-3f);
}

// The map view draws the road round the bus into the picture the HUD's corner shows.
TEST_F(Gps, MinimapShowsTheMapCamerasPicture) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  const platform::GameObject* eye = engine.Find("CameraMinimap");
  ASSERT_NE(eye, nullptr);
  const auto* camera = eye->GetComponent<platform::Camera>();
  ASSERT_TRUE(camera && camera->targetTexture);
  const platform::GameObject* view = engine.Find("Canvas/SafeArea/Minimap/MinimapView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetComponent<platform::ui::Image>()->sprite, camera->targetTexture->name());
  const Vec3 above = eye->transform().position() - Where();
  EXPECT_NEAR(above.y, 30.0f, 1e-3f);
  EXPECT_LT(Level(above, Vec3(5, 0, 0)), 1e-3f);
}

}  // namespace
