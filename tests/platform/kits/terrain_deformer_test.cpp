/*
 * Presses dents into a flat terrain and checks the heights, the painted ground texture and a car
 * standing on the result. The fixture's terrain is 1 m high everywhere and centred on the world
 * origin, so a press at the origin lands in the middle of both the grid and the texture.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/kits/terrain_deformer.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/texture.hpp"

namespace kits_test {
namespace {

using platform::GameObject;

class Deform : public ::testing::Test {
 protected:
  void SetUp() override {
    terrain = engine.CreateGameObject("Terrain");
    terrain->transform().SetPosition({-32, 0, -32});
    collider = terrain->AddComponent<platform::TerrainCollider>();
    // 65 samples 1 m apart span 64 m, and the object sits at -32, so sample 32 on each axis lies
    // at the world origin.
    collider->SetHeights(65, 65, std::vector<float>(65 * 65, 1.0f), {1, 1});
    deformer = terrain->AddComponent<platform::TerrainDeformer>();
    platform::Image image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)};
    deformer->groundTexture = std::make_shared<platform::Texture>("ground", std::move(image));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 50.0f);
  }
  platform::Engine engine;
  GameObject* terrain = nullptr;
  platform::TerrainCollider* collider = nullptr;
  platform::TerrainDeformer* deformer = nullptr;
};

TEST_F(Deform, PressLowersHeightsAroundThePointAndPaintsTheGround) {
  int seen = 0;
  deformer->onHeightsChanged = [&](int, int, int, int) { ++seen; };
  const auto version = deformer->groundTexture->version();
  deformer->Deform({0, 1, 0}, 2.0f, 5.0f, true);
  EXPECT_NEAR(collider->SampleHeight({0, 0, 0}), 1.0f - 0.1f, 1e-4f);  // 0.02 × 5 at the centre
  EXPECT_FLOAT_EQ(collider->SampleHeight({3, 0, 0}), 1.0f);            // outside the press
  EXPECT_EQ(seen, 1);
  EXPECT_NE(deformer->groundTexture->version(), version);
  const auto& px = deformer->groundTexture->image().rgba;
  // Four bytes a pixel, 64 pixels a row: this is the first byte of pixel (32, 32), which started
  // at 200.
  EXPECT_LT(px[(32 * 64 + 32) * 4], 200);  // darker at the centre
  EXPECT_EQ(px[0], 200);                    // corner untouched
  // At 0.1 m a press these would add 5 m, so the limit must hold over the sum of presses, not for
  // each one.
  for (int i = 0; i < 50; ++i) deformer->Deform({0, 1, 0}, 2.0f, 5.0f, false);
  EXPECT_NEAR(collider->SampleHeight({0, 0, 0}), 1.0f - deformer->maxDepth, 1e-4f);  // never deeper
}

TEST_F(Deform, BadPressesChangeNothing) {
  // Each bad value is tried once as the radius and once as the intensity, with the other argument
  // valid.
  for (float bad : {std::nanf(""), -1.0f, 0.0f}) {
    deformer->Deform({0, 1, 0}, bad, 1.0f, true);
    deformer->Deform({0, 1, 0}, 1.0f, bad, true);
  }
  deformer->Deform({500, 1, 500}, 2.0f, 5.0f, true);  // off the grid
  EXPECT_FLOAT_EQ(collider->SampleHeight({0, 0, 0}), 1.0f);
}

TEST_F(Deform, WheelSinksIntoTheDeformedGround) {
  GameObject* object = engine.CreateGameObject("Car");
  object->transform().SetPosition({0, 1.1f, 0});
  auto* car = platform::SimpleCar::Build(*object);
  Steps(100);
  platform::WheelCollider* wheel = car->wheels()[0];
  ASSERT_TRUE(wheel->isGrounded());
  const float before = wheel->GetGroundHit()->point.y;
  // Asks for 0.05 × 4 = 0.2 m at the centre, well beyond the 0.1 m drop checked below.
  deformer->depthPerIntensity = 0.05f;
  deformer->Deform(wheel->GetGroundHit()->point, 3.0f, 4.0f, true);
  Steps(50);
  ASSERT_TRUE(wheel->isGrounded());
  const float after = wheel->GetGroundHit()->point.y;
  std::printf("wheel contact before %.3f, after the press %.3f\n", before, after);
  EXPECT_LT(after, before - 0.1f);
}

}  // namespace
}  // namespace kits_test
