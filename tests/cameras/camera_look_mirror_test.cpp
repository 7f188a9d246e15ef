/*
 * Checks two camera parts without the game scene: the pivot that turns the view for a look button,
 * and the component that mirrors a camera's picture. The look tests call the button methods
 * directly and count frames, since a turn advances with each Step. The mirror test reads the pass
 * recorded by a render system on a null backend, so it compares matrices, not pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/ext/matrix_clip_space.hpp>

#include "camera_fixture.hpp"
#include "cameras/cam_invert.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture.hpp"

namespace {

using camera_testing::CameraRig;
using platform::GameObject;
using platform::Vec3;

// The Euler angle may come back in 0 to 360, so it is read as a signed difference from zero: 320
// gives -40.
float PivotYaw(const game::CameraRotate& look) {
  return platform::math::DeltaAngle(0.0f, look.transform().localEulerAngles().y);
}

TEST_F(CameraRig, LookRightThenBackTakesTwentyFramesEach) {
  MakeTarget();
  MakeRig();
  const struct {
    bool right;
    float yaw;
  } cases[] = {{true, 40.0f}, {false, -40.0f}};
  for (const auto& c : cases) {
    if (c.right) look->KeKanan();
    else look->KeKiri();
    EXPECT_TRUE(look->isRotating);
    // The full angle is expected after 19 frames, but the flag has to be down only after the 20th.
    Step(19);
    EXPECT_NEAR(PivotYaw(*look), c.yaw, 1e-3f);
    Step();
    EXPECT_FALSE(look->isRotating);
    Step(5);
    EXPECT_NEAR(PivotYaw(*look), c.yaw, 1e-3f) << "40 degrees and no further";

    if (c.right) look->NoKanan();
    else look->NoKiri();
    Step(20);
    EXPECT_NEAR(PivotYaw(*look), 0.0f, 1e-3f);
    EXPECT_FALSE(look->isRotating);
  }
}

TEST_F(CameraRig, AReturnPressedLookingAheadEndsAtOnce) {
  MakeTarget();
  MakeRig();
  look->NoKanan();
  EXPECT_FALSE(look->isRotating);
  look->NoKiri();
  EXPECT_FALSE(look->isRotating);
  Step(3);
  EXPECT_NEAR(PivotYaw(*look), 0.0f, 1e-6f);
}

TEST_F(CameraRig, MirrorCamerasDrawAFlippedImageWithTheOtherSideCulled) {
  platform::RenderSystem render(engine, std::make_unique<platform::NullBackend>());
  GameObject* mirror = engine.CreateGameObject("Mirror");
  auto* cam = mirror->AddComponent<platform::Camera>();
  cam->fieldOfView = 40.0f;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 150.0f;
  cam->targetTexture = platform::Texture::RenderTarget("Mirror", 256, 128);
  auto* invert = mirror->AddComponent<game::CamInvert>();
  Step();

  // The aspect of 2 comes from the 256 by 128 render target.
  const platform::Mat4 plain = glm::perspective(glm::radians(40.0f), 2.0f, 0.1f, 150.0f);
  ASSERT_EQ(render.lastFrame().passes.size(), 1u);
  const platform::CameraPass& pass = render.lastFrame().passes.front();
  EXPECT_TRUE(pass.invertCulling);
  for (int column = 0; column < 4; ++column) {
    // Column 0 carries what view-space x contributes, so negating it swaps left and right. That
    // also reverses the winding of triangles, which is why culling has to be inverted along with
    // it.
    const float sign = column == 0 ? -1.0f : 1.0f;
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(pass.view.projection[column][row], sign * plain[column][row], 1e-5f) << column << "," << row;
    }
  }
  // Twice the same frame: the flip is applied to the plain projection, never flipped back.
  Step();
  EXPECT_NEAR(render.lastFrame().passes.front().view.projection[0][0], -plain[0][0], 1e-5f);

  invert->SetEnabled(false);
  Step();
  EXPECT_FALSE(render.lastFrame().passes.front().invertCulling);
  EXPECT_NEAR(render.lastFrame().passes.front().view.projection[0][0], plain[0][0], 1e-5f);
}

}  // namespace
