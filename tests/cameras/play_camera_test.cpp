/*
 * Plays the real driving scene and checks how the cameras work with the rest of it: the vehicle,
 * the HUD's view buttons, the mirrors, the keyboard, tile changes and rescues. Each test sets a
 * route, loads the scene and then acts as a player would, pressing a control by name or sending a
 * key. Button and key effects are checked after further Steps, because the mode, the mirrors and
 * the button marks are brought up to date as frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "cameras/cam_invert.hpp"
#include "cameras/camera_controller.hpp"
#include "cameras/camera_rotate.hpp"
#include "cameras/vehicle_hit_feel.hpp"
#include "controls/vehicle_view.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui.hpp"
#include "support/sdl_events.hpp"

namespace {

using drive_testing::DriveScene;
using Mode = game::CameraController::Mode;
using platform::GameObject;
using platform::Vec3;

class PlayCamera : public DriveScene {
 protected:
  // Input is shared by the whole process, so keys left down by an earlier test must be cleared
  // before the scene reads them.
  void SetUp() override {
    DriveScene::SetUp();
    platform::Input::Current().Reset();
  }

  // Looked up afresh on each call, and null while the scene has no controller yet.
  game::CameraController* controller() const { return engine.FindObjectOfType<game::CameraController>(); }
  // Goes through the game manager, so it can be used only once the scene is loaded.
  GameObject* player() const { return gm()->player.get(); }

  // The names of the view buttons whose faces are marked now.
  std::string MarkedViewButtons() {
    // The \"next view\" button serves as the unmarked reference colour, so the test needs no
    // colour of its own. Names are joined in this order with spaces: two marked buttons would give
    // both names and fail a comparison with one, and no mark gives an empty string.
    const char* names[] = {"TombolCameraSopir", "TombolCameraFollow", "TombolCameraOrbit"};
    const platform::Color plain = platform::ui::FindControl(engine, "TombolCameraNext")->GetComponent<platform::ui::Image>()->color;
    std::string marked;
    for (const char* name : names) {
      const platform::ui::Image* face = platform::ui::FindControl(engine, name)->GetComponent<platform::ui::Image>();
      if (face->color != plain) marked += std::string(marked.empty() ? "" : " ") + name;
    }
    return marked;
  }
};

TEST_F(PlayCamera, TheRigFollowsTheVehicleAndTheDriveControllerHasItsRigs) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  Step();
  game::CameraController* rig = controller();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->mode, Mode::Follow);
  EXPECT_EQ(rig->player.get(), &player()->transform());
  platform::Camera* main = platform::Camera::Main(engine);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->transform().IsChildOf(rig->transform()));
  // Completes the chain of rig, look pivot and main camera: the pivot can turn the view while the
  // controller moves the rig above it.
  EXPECT_NE(main->transform().parent()->gameObject().GetComponent<game::CameraRotate>(), nullptr);
  // Behind the vehicle, looking at it.
  const Vec3 to_vehicle = player()->transform().position() - main->transform().position();
  // A dot product above 0.9 keeps the vehicle within about 26 degrees of the centre of the view.
  EXPECT_GT(glm::dot(glm::normalize(to_vehicle), main->transform().forward()), 0.9f);

  EXPECT_EQ(gm()->vehicleLamp.get(), player()->GetComponent<game::VehicleLamp>());
  EXPECT_EQ(gm()->vehicleDoors.get(), player()->GetComponent<game::VehicleDoors>());
  EXPECT_EQ(gm()->vehicleWiper.get(), player()->GetComponent<game::VehicleWiper>());
  // Without this the lamp comparison above would also pass with null on both sides.
  EXPECT_NE(gm()->vehicleLamp.get(), nullptr);

  // The vehicle feels its hits through this camera.
  const auto* hits = player()->GetComponent<game::VehicleHitFeel>();
  ASSERT_NE(hits, nullptr);
  EXPECT_EQ(hits->cameraController.get(), rig);
  ASSERT_TRUE(hits->thudClip);
  EXPECT_GT(hits->thudClip->length(), 0.1f);
}

TEST_F(PlayCamera, ButtonsChooseTheViewsAndTheDriverViewShowsTheMirrors) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  game::CameraController* rig = controller();
  GameObject* mirrors = player()->GetComponent<game::VehicleView>()->Spion.get();
  ASSERT_NE(mirrors, nullptr);
  EXPECT_FALSE(mirrors->activeSelf());
  EXPECT_FALSE(rig->CameraLooks->activeSelf());
  Step();
  EXPECT_EQ(MarkedViewButtons(), "TombolCameraFollow");

  ASSERT_TRUE(platform::ui::Press(engine, "TombolCameraSopir"));
  Step(2);
  EXPECT_EQ(rig->mode, Mode::Driver);
  EXPECT_TRUE(mirrors->activeSelf());
  EXPECT_TRUE(rig->CameraLooks->activeSelf()) << "the driver's button shows the look buttons too";
  EXPECT_TRUE(platform::ui::IsReachable(engine, "TombolLihatKiri"));
  EXPECT_EQ(MarkedViewButtons(), "TombolCameraSopir");
  const auto mirror_cameras = mirrors->GetComponentsInChildren<game::CamInvert>();
  EXPECT_EQ(mirror_cameras.size(), 3u) << "the two outside mirrors and the bus's saloon mirror";
  for (const game::CamInvert* mirror : mirror_cameras) {
    ASSERT_TRUE(mirror->cam);
    EXPECT_TRUE(mirror->cam->isActiveAndEnabled());
    ASSERT_NE(mirror->cam->targetTexture, nullptr);
    // The limit is on pixel count, not shape: 256 by 128 just fits, 256 by 256 does not.
    EXPECT_LE(mirror->cam->targetTexture->width() * mirror->cam->targetTexture->height(), 256 * 128);
  }
  // In the driver's view the rig itself stands on the eye point; the look pivot below it only adds
  // rotation.
  EXPECT_NEAR(glm::distance(rig->transform().position(),
                            player()->GetComponent<game::VehicleView>()->driverView->position()), 0.0f, 1e-3f);

  ASSERT_TRUE(platform::ui::Press(engine, "TombolCameraOrbit"));
  Step(2);
  EXPECT_EQ(rig->mode, Mode::Orbit);
  EXPECT_FALSE(mirrors->activeSelf()) << "the mirror cameras stop drawing outside the driver's view";
  EXPECT_FALSE(rig->CameraLooks->activeSelf());
  EXPECT_EQ(MarkedViewButtons(), "TombolCameraOrbit");

  // "Next view" from Orbit goes Cinematic, then Driver with the look buttons.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolCameraNext"));
  Step();
  EXPECT_EQ(rig->mode, Mode::Cinematic);
  ASSERT_NE(rig->Cinematic.CinematicParent.get(), nullptr);
  EXPECT_EQ(rig->Cinematic.CinematicParent.get(), gm()->CinematicParent.get());
  EXPECT_FALSE(rig->Cinematic.cameraPositions.empty());
  // Compared exactly, since the rig stands on the chosen point and does not ease toward it.
  EXPECT_EQ(rig->transform().position(), rig->Cinematic.closestPosition->position());
  Step();
  EXPECT_EQ(MarkedViewButtons(), "") << "the roadside view has no button of its own";
  ASSERT_TRUE(platform::ui::Press(engine, "TombolCameraNext"));
  Step();
  EXPECT_EQ(rig->mode, Mode::Driver);
  EXPECT_TRUE(rig->CameraLooks->activeSelf());
  EXPECT_TRUE(platform::ui::IsReachable(engine, "TombolLihatKanan"));

  // Holding the look button turns the pivot; letting go turns it back.
  auto* look = engine.FindObjectOfType<game::CameraRotate>();
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolLihatKanan"));
  // A turn takes 20 frames, so 25 cover it with some to spare; the further frames must not carry
  // it past 40 degrees.
  Step(25);
  EXPECT_NEAR(platform::math::DeltaAngle(0.0f, look->transform().localEulerAngles().y), 40.0f, 1e-3f);
  ASSERT_TRUE(platform::ui::Release(engine, "TombolLihatKanan"));
  Step(25);
  EXPECT_NEAR(platform::math::DeltaAngle(0.0f, look->transform().localEulerAngles().y), 0.0f, 1e-3f);

  // The chase view's button takes the look buttons away.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolCameraFollow"));
  Step(2);
  EXPECT_FALSE(rig->CameraLooks->activeSelf());
  EXPECT_EQ(MarkedViewButtons(), "TombolCameraFollow");
}

TEST_F(PlayCamera, TheKeyCReachesTheDriverViewWithItsLookButtonsAndMark) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  game::CameraController* rig = controller();
  rig->CameraOrbit();
  Step();
  // Two presses from Orbit go through Cinematic to Driver, the same order the \"next view\" button
  // follows.
  for (int i = 0; i < 2; ++i) {
    platform::Input& input = platform::Input::Current();
    input.BeginFrame(kFrame);
    input.HandleSdlEvent(testing_support::KeyEvent(SDLK_c, true));
    Step();
    // The key goes up in a frame of its own, so the next pass sends a fresh press and not a key
    // still held.
    input.BeginFrame(kFrame);
    input.HandleSdlEvent(testing_support::KeyEvent(SDLK_c, false));
    Step();
  }
  ASSERT_EQ(rig->m_prevMode, Mode::Driver);
  EXPECT_TRUE(rig->CameraLooks->activeSelf());
  EXPECT_EQ(MarkedViewButtons(), "TombolCameraSopir");
}

TEST_F(PlayCamera, ATileChangeBringsTheChaseViewBack) {
  Route("Tiga", 3, "Delapan", 8);
  LoadPlay();
  game::CameraController* rig = controller();
  rig->CameraOrbit();
  Step();
  ASSERT_EQ(rig->mode, Mode::Orbit);
  // An angle unlike the vehicle's heading, so a chase view that kept it would fail the yaw check
  // at the end.
  rig->Orbit.rotationY = 250.0f;  // the player turned the orbit round to the front

  GameObject* sensor = engine.Find("Terrain 3/Sensor2");
  ASSERT_NE(sensor, nullptr);
  // Puts the vehicle on the tile's exit sensor directly instead of driving there; the wait below
  // gives the scene up to 180 frames to notice it.
  player()->transform().SetPositionAndRotation(sensor->transform().position() - Vec3(0.0f, 1.0f, 0.0f),
                                               platform::math::Euler(0.0f, 90.0f, 0.0f));
  ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 180));
  // Reaching the sensor only opens the panel. The view must stay as the player left it until the
  // change is confirmed.
  EXPECT_EQ(rig->mode, Mode::Orbit);
  ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
  ASSERT_TRUE(StepUntil([&] { return !gm()->CanvasLoading->activeSelf(); }));
  Step();
  EXPECT_TRUE(TileLoaded("Terrain 4"));
  EXPECT_EQ(rig->mode, Mode::Follow);
  EXPECT_EQ(rig->m_prevMode, Mode::Follow);
  // The chase view sits straight behind the vehicle at its new place, not swinging round.
  const platform::Transform& vehicle = player()->transform();
  EXPECT_LT(glm::distance(rig->transform().position(), vehicle.position()), 20.0f);
  // Taken as a wrapped difference, so headings of 359 and 1 count as 2 degrees apart, not 358.
  EXPECT_NEAR(platform::math::DeltaAngle(rig->transform().eulerAngles().y, game::HeadingYaw(vehicle)), 0.0f, 2.0f);
  // The offset from vehicle to camera, measured along the vehicle's forward direction, is negative
  // behind it: the camera must be over 5 units back, and the distance check above keeps it under
  // 20.
  EXPECT_LT(glm::dot(rig->transform().position() - vehicle.position(), vehicle.forward()), -5.0f);
}

TEST_F(PlayCamera, ARescueBringsTheViewBehindTheVehicleInTheViewItWasIn) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  game::CameraController* rig = controller();
  rig->CameraOrbit();
  Step();
  // Set before the rescue so that the test can tell a realigned orbit from one that merely kept
  // its angle.
  rig->Orbit.rotationY = 250.0f;  // turned round to the front before the bus was lifted away
  // Off the road on the grass, facing back toward the city.
  const Vec3 off = player()->transform().position() + Vec3(600.0f, 0.0f, 40.0f);
  player()->transform().SetPositionAndRotation(off, platform::math::Euler(0.0f, -90.0f, 0.0f));
  Step();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  Step();
  Step();
  EXPECT_EQ(rig->mode, Mode::Orbit) << "the rescue keeps the player's view";
  const platform::Transform& vehicle = player()->transform();
  // Only the side is tested here, with more than 2 units behind being enough, as the mode stays
  // Orbit and the chase view's placement does not apply.
  EXPECT_LT(glm::dot(rig->transform().position() - vehicle.position(), vehicle.forward()), -2.0f)
      << "the orbit stands behind the rescued vehicle, not where it was turned to";
}

}  // namespace
