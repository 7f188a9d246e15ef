// The driving views beside the buildings of a real tile: whatever the view, nothing stands
// between the camera and the bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cameras/camera_controller.hpp"
#include "content/tiles/tile_city.hpp"
#include "content/tiles/tile_road.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

using drive_testing::DriveScene;
using Mode = game::CameraController::Mode;
using content::TileBuildingBox;
using platform::GameObject;
using platform::Vec3;

constexpr const char* kNoPoint = "The cinematic camera has no camera point to stand on";
// Where the roadside point at the far kerb of the city stands along the tile (see the tile builder).
constexpr float kKerbPointX = 1060.0f;

// Whether the segment from `a` to `b` passes through the box (slab test).
bool Crosses(const Vec3& a, const Vec3& b, const TileBuildingBox& box) {
  const Vec3 low = box.center - box.size * 0.5f, high = box.center + box.size * 0.5f;
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    if (std::abs(d) < 1e-6f) {
      if (a[i] < low[i] || a[i] > high[i]) return false;
      continue;
    }
    float t0 = (low[i] - a[i]) / d, t1 = (high[i] - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

class CameraWalls : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    platform::Input::Current().Reset();
    // The views are about buildings: no traffic set-up, so no car parks in the picture.
    platform::PlayerPrefs::SetString("Traffic", "Off");
  }

  game::CameraController* controller() const { return engine.FindObjectOfType<game::CameraController>(); }
  GameObject* player() const { return gm()->player.get(); }

  // The first tile's buildings (walls and roofs) on the far side (+z) of the road.
  static std::vector<TileBuildingBox> NorthBuildings() {
    std::vector<TileBuildingBox> north;
    for (const TileBuildingBox& box : content::BuildTileCity(content::TileRoad(1), "Test/Kota").boxes) {
      if (box.center.z > 1000.0f) north.push_back(box);
    }
    return north;
  }

  // Stops the bus where the test puts it, facing `yaw`, on the ground.
  void Park(float x, float z, float yaw) {
    GameObject* bus = player();
    bus->GetComponent<platform::RigidBody>()->SetIsKinematic(true);
    const auto ground = platform::PhysicsWorld::Of(engine).Raycast(Vec3(x, 300.0f, z), Vec3(0.0f, -1.0f, 0.0f), 400.0f,
                                                                   {platform::kDefaultRaycastLayers, platform::QueryTriggers::Ignore,
                                                                    &bus->transform()});
    ASSERT_TRUE(ground);
    bus->transform().SetPositionAndRotation(ground->point, platform::math::Euler(0.0f, yaw, 0.0f));
  }

  // What stands between the camera and the bus's body, by name ("" when nothing does).
  std::string Between(const std::vector<TileBuildingBox>& boxes) const {
    const Vec3 focus = player()->transform().position() + controller()->m_targetOffset;
    const Vec3 eye = controller()->transform().position();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (Crosses(focus, eye, boxes[i])) return (i % 2 ? "roof " : "walls ") + std::to_string(i / 2);
    }
    return "";
  }
};

TEST_F(CameraWalls, EveryViewBesideABuildingSeesTheBus) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  const std::vector<TileBuildingBox> north = NorthBuildings();
  ASSERT_FALSE(north.empty());
  // The tallest building, and the one behind the kerb point of the far side.
  std::size_t tallest = 0, behind_point = 0;
  for (std::size_t i = 0; i < north.size(); i += 2) {
    if (north[i].size.y > north[tallest].size.y) tallest = i;
    if (std::abs(north[i].center.x - kKerbPointX) < std::abs(north[behind_point].center.x - kKerbPointX)) behind_point = i;
  }
  const TileBuildingBox& tall = north[tallest];
  const float tall_face = tall.center.z - tall.size.z * 0.5f;
  const TileBuildingBox& screen = north[behind_point];
  const float focus_y = content::TileRoad(1).CentreAt(tall.center.x).y + controller()->m_targetOffset.y;
  // The orbit looks through the middle of the roof's overhang, just outside the wall.
  const float eave_y = tall.center.y + tall.size.y * 0.5f + 0.3f;
  const float eave_pitch = std::atan2(eave_y - focus_y, tall_face - 0.2f - 1002.0f) * platform::math::kRad2Deg;

  const struct {
    const char* view;
    Mode mode;
    float x, z, yaw;  // where the bus stands and which way it faces
  } cases[] = {
      // Out of the building's front toward the road: the chase view would stand in the building.
      {"follow", Mode::Follow, tall.center.x, tall_face - 6.0f, 180.0f},
      // On the road, turned to look at the building over the bus from the road.
      {"orbit", Mode::Orbit, tall.center.x, 1002.0f, 90.0f},
      // Behind a building seen from the kerb point: the building hides the bus from it.
      {"roadside", Mode::Cinematic, screen.center.x, screen.center.z + screen.size.z * 0.5f + 4.0f, 90.0f},
  };
  for (const auto& c : cases) {
    // Without keeping clear the building stands in the way; keeping clear, nothing does.
    for (const bool keepClear : {false, true}) {
      SCOPED_TRACE(std::string(c.view) + (keepClear ? " keeping clear" : " going through"));
      Park(c.x, c.z, c.yaw);
      game::CameraController* rig = controller();
      rig->cameraCollisions = keepClear;
      rig->mode = c.mode;
      rig->Orbit.rotationY = 180.0f;
      rig->Orbit.rotationX = eave_pitch;
      rig->Orbit.distance = rig->Orbit.orbitDistance = 50.0f;
      Step();
      rig->ResetCamera();
      Step(240);
      if (keepClear) {
        EXPECT_EQ(Between(north), "");
      } else {
        EXPECT_NE(Between(north), "");
      }
    }
  }
}

TEST_F(CameraWalls, RoadsideViewFromTheFirstFrameWaitsQuietlyForTheTile) {
  Route("Satu", 1, "Dua", 2);
  platform::LogCapture log;
  engine.scenes().LoadAsync("Play");
  // As the first-view flag does: the roadside view is chosen before the tile is in.
  ASSERT_TRUE(StepUntil([&] { return controller() != nullptr; }));
  controller()->mode = Mode::Cinematic;
  ASSERT_TRUE(StepUntil([&] { return gm()->CanvasLoading && !gm()->CanvasLoading->activeSelf(); }));
  Step(30);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, kNoPoint), 0u);
  ASSERT_NE(controller()->Cinematic.closestPosition.get(), nullptr);
  EXPECT_EQ(controller()->transform().position(), controller()->Cinematic.closestPosition->position());
}

TEST_F(CameraWalls, ATileWithoutCameraPointsSaysSoOnce) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  platform::LogCapture log;
  platform::Transform* parent = gm()->CinematicParent.get();
  ASSERT_NE(parent, nullptr);
  for (platform::Transform* point : parent->children()) engine.Destroy(&point->gameObject());
  Step();
  controller()->mode = Mode::Cinematic;
  Step(10);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, kNoPoint), 1u);
}

}  // namespace
