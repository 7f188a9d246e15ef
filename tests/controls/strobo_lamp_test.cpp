/*
 * Runs a strobe surface in a headless engine and checks what its lamp writes to the material.
 * Putting the strobe-on material on the renderer makes the watcher enable the lamp, which swaps in
 * a copy of that material and plays its entries on the copy, tile by tile. A test therefore calls
 * Build, sets the material, steps one frame and only then fetches the copy from the renderer. Time
 * passes only through Step, at 60 frames a second, so a tile at 10 a second lasts six frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/control_strobo.hpp"
#include "controls/strobo_lamp.hpp"
#include "platform/log/log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/texture.hpp"
#include "support/headless_engine.hpp"

namespace {

using game::StroboLamp;
using game::TAnimation;
using game::TOrder;
using platform::GameObject;
using platform::Vec4;

// A strobe surface: a renderer wearing a strobe-off material, its lamp and the material watcher.
class Strobe : public testing_support::HeadlessEngine {
 protected:
  void Build(std::vector<TAnimation> animations) {
    GameObject* object = engine.CreateGameObject("StroboList");
    renderer = object->AddComponent<platform::MeshRenderer>();
    renderer->SetSharedMaterial(off);
    lamp = object->AddComponent<StroboLamp>();
    lamp->Animations = std::move(animations);
    // Disabled from the start, so that only the change of material can set the lamp going.
    lamp->SetEnabled(false);
    object->AddComponent<game::ControlStrobo>();
    // One frame with the off material still worn, before a test switches it.
    Step();
  }

  TAnimation Entry(int xTiles, int yTiles, int playCount, float fps, TOrder order = TOrder::Order) const {
    return TAnimation{sheet, order, playCount, xTiles, yTiles, fps};
  }

  // Steps a tenth of a second (at 1/60 s a frame, six frames).
  void StepTenth() { Step(6); }

  std::shared_ptr<platform::Material> off = std::make_shared<platform::Material>("LampuStroboOff");
  std::shared_ptr<platform::Material> on = std::make_shared<platform::Material>("LampuStroboOn", "Strobo");
  std::shared_ptr<platform::Texture> sheet = platform::Texture::Solid("Sheet", platform::Color(1.0f));
  // Both point into the object of the latest Build; another Build overwrites them.
  platform::MeshRenderer* renderer = nullptr;
  StroboLamp* lamp = nullptr;
};

TEST_F(Strobe, TwoTilesThreePassesStepTheOffsetsATenthApartAndChangeColourPerPass) {
  Build({Entry(2, 1, 3, 10.0f), Entry(1, 1, 1, 10.0f)});
  renderer->SetSharedMaterial(on);
  Step();
  ASSERT_TRUE(lamp->isPlaying());
  const std::shared_ptr<platform::Material> copy = renderer->sharedMaterial();
  // The lamp must work on a copy, or its offsets and colours would change the shared strobe-on
  // material itself.
  ASSERT_NE(copy, on);
  EXPECT_EQ(copy->GetTexture("_EmissionMap"), sheet);
  const platform::Color colours[3] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    // Two columns make each tile half the sheet wide, hence scale 0.5 and offsets 0 and 0.5. Two
    // tiles in three passes take six tenths of a second.
    for (const float x : {0.0f, 0.5f}) {
      EXPECT_EQ(copy->GetVector("_EmissionMapScaleOffset"), Vec4(0.5f, 1.0f, x, 0.0f));
      EXPECT_EQ(copy->GetColor("_EmissionColor"), colours[pass]);
      StepTenth();
    }
  }
  EXPECT_EQ(lamp->animID, 1) << "then the next entry";
  EXPECT_EQ(copy->GetColor("_EmissionColor"), platform::Color(0, 1, 0, 1));
}

TEST_F(Strobe, PingPongRunsBackFromTheBottomRowEveryOtherPass) {
  Build({Entry(2, 2, 2, 10.0f, TOrder::PingPong)});
  renderer->SetSharedMaterial(on);
  Step();
  const std::shared_ptr<platform::Material> copy = renderer->sharedMaterial();
  // Offsets count from the bottom, so the upper row has y 0.5 and comes first. The second pass
  // runs the four tiles backwards and begins with the tile the first ended on, which is why the
  // fourth and fifth values are equal.
  const std::vector<Vec4> expected = {{0.5f, 0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.0f, 0.0f},
                                      {0.5f, 0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f, 0.0f},
                                      {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.0f, 0.5f}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(copy->GetVector("_EmissionMapScaleOffset"), expected[i]) << "frame " << i;
    StepTenth();
  }
}

TEST_F(Strobe, AnEntryThatCannotPlayStopsTheChainWhenItIsReached) {
  struct Case {
    const char* what;
    TAnimation entry;
    bool warned;
  };
  const std::shared_ptr<platform::Texture> none;
  // Without passes or tiles the chain would come round again within the frame, for ever.
  for (const Case& c : {Case{"no texture", TAnimation{none, TOrder::Order, 1, 1, 1, 10.0f}, false},
                        Case{"no frame rate", TAnimation{sheet, TOrder::Order, 1, 1, 1, 0.0f}, false},
                        Case{"no passes", TAnimation{sheet, TOrder::Order, 0, 1, 1, 10.0f}, true},
                        Case{"a negative play count", TAnimation{sheet, TOrder::Order, -3, 1, 1, 10.0f}, true},
                        Case{"no columns", TAnimation{sheet, TOrder::Order, 1, 0, 1, 10.0f}, true},
                        Case{"no rows", TAnimation{sheet, TOrder::Random, 1, 1, 0, 10.0f}, true}}) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so a warning from one cannot count for the next.
    platform::LogCapture log;
    // The good entry has one tile and one pass at 10 a second, so the chain reaches the bad one
    // after a tenth of a second.
    Build({Entry(1, 1, 1, 10.0f), c.entry});
    renderer->SetSharedMaterial(on);
    Step();
    ASSERT_TRUE(lamp->isPlaying()) << "the first entry plays";
    StepTenth();
    StepTenth();
    // The chain stays on the entry it could not play; it neither skips it nor goes back to the
    // first.
    EXPECT_EQ(lamp->animID, 1);
    EXPECT_FALSE(lamp->isPlaying());
    // Only play counts and tile counts below 1 are warned about; a missing texture or a zero frame
    // rate stops the lamp silently.
    EXPECT_EQ(log.Contains("needs a play count and tiles of 1 or more"), c.warned);
    // The next case builds another strobe in the same engine, so this one is put out of action
    // first.
    lamp->gameObject().SetActive(false);
  }
}

TEST_F(Strobe, WithoutEntriesTheLampNeverAnimatesNorCopiesTheMaterial) {
  Build({});
  renderer->SetSharedMaterial(on);
  Step(10);
  EXPECT_FALSE(lamp->isPlaying());
  EXPECT_EQ(renderer->sharedMaterial(), on);
}

TEST_F(Strobe, SwitchedOffTheChainStopsAndSwitchedOnAgainItRestartsOnTheSameCopy) {
  // Eight tiles in ten passes at 12 a second last over six seconds, so the chain cannot run out
  // during this test.
  Build({Entry(4, 2, 10, 12.0f)});
  renderer->SetSharedMaterial(on);
  Step();
  const std::shared_ptr<platform::Material> copy = renderer->sharedMaterial();
  Step(10);
  renderer->SetSharedMaterial(off);
  Step();
  EXPECT_FALSE(lamp->enabled());
  EXPECT_FALSE(lamp->isPlaying());
  const Vec4 stopped = copy->GetVector("_EmissionMapScaleOffset");
  // Half a second would be six tiles of eight, so a lamp still running would show a different
  // offset.
  Step(30);
  EXPECT_EQ(copy->GetVector("_EmissionMapScaleOffset"), stopped) << "nothing animates the hidden copy";

  renderer->SetSharedMaterial(on);
  Step();
  EXPECT_EQ(renderer->sharedMaterial(), copy);
  EXPECT_TRUE(lamp->isPlaying());
  EXPECT_EQ(lamp->animID, 0) << "from the first entry";
  EXPECT_EQ(copy->GetVector("_EmissionMapScaleOffset"), Vec4(0.25f, 0.5f, 0.0f, 0.5f));
}

}  // namespace
