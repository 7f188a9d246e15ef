// The gear selector in the drive scene: gears, the P hold, the handbrake latch and the warnings.
#include <gtest/gtest.h>

#include "controls/game_input.hpp"
#include "controls_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui.hpp"

namespace {

using controls_testing::PlayControls;
using game::Transmisi;
using platform::Color;

using GearSelector = PlayControls;

// The pressed gear button lights in (0, 148, 255); the other three stay white.
const Color kLit(0.0f, 148.0f / 255.0f, 1.0f, 1.0f);
const Color kUnlit(1.0f, 1.0f, 1.0f, 1.0f);

// The object must exist and carry an Image; neither is checked here.
Color ImageColor(const platform::Ref<platform::GameObject>& object) {
  return object->GetComponent<platform::ui::Image>()->color;
}

TEST_F(GearSelector, EachGearButtonColoursShowsItsGroupAndSetsTheParkHold) {
  LoadWithMode("Setir");
  struct Case {
    const char* button;
    int lit;  // 0 P, 1 R, 2 N, 3 D
    bool maju, mundur, netral, park;
    bool warningAfter;  // the gear warning was shown before the press
  };
  // P and N share the neutral pedal group, and only P sets the hold. R and D take the gear warning
  // away, while P and N leave it up.
  for (const Case& c : {Case{"TombolP", 0, false, false, true, true, true}, Case{"TombolR", 1, false, true, false, false, false},
                        Case{"TombolN", 2, false, false, true, false, true}, Case{"TombolD", 3, true, false, false, false, false}}) {
    Transmisi& t = gears();
    // Shown by hand before each press, so the check afterwards tells whether that gear hides it.
    t.warningGear->SetActive(true);
    ClearSounds();
    ASSERT_TRUE(platform::ui::Press(engine, c.button)) << c.button;
    // In the order that the case's lit index counts, P, R, N, D.
    const platform::Ref<platform::GameObject>* buttons[4] = {&t.persenelengP, &t.persenelengR, &t.persenelengN, &t.persenelengD};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ImageColor(*buttons[i]), i == c.lit ? kLit : kUnlit) << c.button << " image " << i;
    }
    EXPECT_EQ(t.Maju->activeSelf(), c.maju) << c.button;
    EXPECT_EQ(t.Mundur->activeSelf(), c.mundur) << c.button;
    EXPECT_EQ(t.Netral->activeSelf(), c.netral) << c.button;
    EXPECT_EQ(t.RemStatus, c.park) << c.button;
    EXPECT_EQ(t.warningGear->activeSelf(), c.warningAfter) << c.button;
    EXPECT_EQ(Sounds("Click"), 1) << c.button;
  }
}

TEST_F(GearSelector, ParkHoldsWithPointEightTheHandbrakeWithOneAndEachOverridesOnlyWhileEngaged) {
  LoadWithMode("Setir");
  Frames(5);
  ASSERT_TRUE(platform::ui::Press(engine, "TombolP"));
  // Several frames, since the hold has to stay at 0.8 and not fade after the first.
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FLOAT_EQ(vehicle().handbrakeInput(), 0.8f) << "P, handbrake off, frame " << i;
  }
  ASSERT_TRUE(platform::ui::Press(engine, "TombolHandbrake"));
  Frame();
  EXPECT_EQ(vehicle().handbrakeInput(), 1.0f) << "P and the handbrake";
  // Leaving P ends its 0.8 hold, so the 1.0 that remains can come only from the handbrake.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolN"));
  Frame();
  EXPECT_EQ(vehicle().handbrakeInput(), 1.0f) << "N: the handbrake still holds";
  ASSERT_TRUE(platform::ui::Press(engine, "TombolHandbrake"));
  Frames(4);  // the handbrake amount the press pulled while held is smoothed away
  EXPECT_EQ(vehicle().handbrakeInput(), 0.0f) << "released in N: the adapter's own value again";
}

TEST_F(GearSelector, ParkHoldsTheBusAgainstTheGas) {
  LoadWithMode("Setir");
  Frames(30);
  // Movement is measured along x alone.
  const float start = gm()->player->transform().position().x;
  ASSERT_TRUE(platform::ui::Press(engine, "TombolP"));
  // In P the neutral group is the one shown, so this is the gas pedal within reach.
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolGasNetral"));
  // The neutral pedal gives a warning and no gas, so full gas is set directly; otherwise the bus
  // would stand still even without the hold.
  game::GameInput::VehicleAccel(1.0f);  // pressed as hard as a pedal could
  Frames(180);
  EXPECT_NEAR(gm()->player->transform().position().x, start, 0.5f);
}

TEST_F(GearSelector, HandbrakeLatchLightsTheLampAndItsReleaseHidesTheWarning) {
  LoadWithMode("Setir");
  Transmisi& t = gears();
  // Sounds are counted from here, so those made while loading do not add to the single click
  // expected.
  ClearSounds();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolHandbrake"));
  EXPECT_TRUE(t.isHandbrake);
  EXPECT_EQ(t.IndParkir->color, Transmisi::kEngaged);
  EXPECT_EQ(ImageColor(t.handBrake), Transmisi::kEngaged);
  EXPECT_EQ(Sounds("Click"), 1);

  ClearSounds();
  // The gas pedal with the handbrake latched is what raises the warning and its beep; the second
  // press of the handbrake below has to clear it.
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolGas"));  // driving off with the handbrake on
  EXPECT_TRUE(t.warningBrake->activeSelf());
  EXPECT_EQ(Sounds("Beep"), 1);
  ASSERT_TRUE(platform::ui::Release(engine, "TombolGas"));

  ClearSounds();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolHandbrake"));
  EXPECT_FALSE(t.isHandbrake);
  EXPECT_EQ(t.IndParkir->color, Transmisi::kWhite);
  EXPECT_EQ(ImageColor(t.handBrake), Transmisi::kWhite);
  EXPECT_FALSE(t.warningBrake->activeSelf());
  EXPECT_EQ(Sounds("Click"), 1);
  // Taking the handbrake off hides the warning without sounding it again.
  EXPECT_EQ(Sounds("Beep"), 0);
}

TEST_F(GearSelector, TheParkingLampShowsOnlyWhileTheHandbrakeIsLatched) {
  LoadWithMode("Setir");
  Transmisi& t = gears();
  Frames(30);
  // The lamp's object is switched on and off as a whole, so the test looks at its active state,
  // and at the colour only while it is lit.
  platform::GameObject& lamp = t.IndParkir->gameObject();
  EXPECT_FALSE(lamp.activeSelf()) << "driving off in D: no handbrake, no lamp";
  struct Step {
    const char* button;
    bool lit;
  };
  // The presses build on each other. The third releases the handbrake while P is still engaged,
  // and the lamp must go dark although P goes on holding the bus: it follows the latch, not the
  // hold.
  for (const Step& step : {Step{"TombolHandbrake", true}, Step{"TombolP", true}, Step{"TombolHandbrake", false},
                           Step{"TombolP", false}, Step{"TombolD", false}}) {
    ASSERT_TRUE(platform::ui::Press(engine, step.button)) << step.button;
    Frame();
    EXPECT_EQ(lamp.activeSelf(), step.lit) << step.button;
    if (step.lit) {
      EXPECT_EQ(t.IndParkir->color, Transmisi::kEngaged);
    }
  }
}

TEST_F(GearSelector, HandbrakeWarningWithTheHandbrakeOffHidesSilently) {
  LoadWithMode("Setir");
  Transmisi& t = gears();
  t.warningBrake->SetActive(true);
  ClearSounds();
  // Called directly with the handbrake off: it hides a warning left on screen and raises none.
  t.tombolWarningHandbrake();
  EXPECT_FALSE(t.warningBrake->activeSelf());
  // Neither count can be negative, so a sum of zero means that neither sound played.
  EXPECT_EQ(Sounds("Beep") + Sounds("Click"), 0);
}

TEST_F(GearSelector, GasPedalOfEachGroupDrivesItsWayOrWarns) {
  LoadWithMode("Setir");
  Transmisi& t = gears();
  // Each pedal belongs to the group its gear shows, so the gear has to be pressed before its pedal
  // can be held.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolR"));
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolGasMundur"));
  EXPECT_EQ(game::GameInput::accelAmount, -1.0f);
  // The reverse pedal is still held here. Choosing N hides its group, and without the reset to
  // zero the bus would keep the reverse gas with no pedal left to release.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolN"));
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f) << "a pedal hidden while held lets go";
  ClearSounds();
  // In neutral the pedal only warns: one beep, the gear warning shown and no gas.
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolGasNetral"));
  EXPECT_TRUE(t.warningGear->activeSelf());
  EXPECT_EQ(Sounds("Beep"), 1);
  EXPECT_EQ(game::GameInput::accelAmount, 0.0f);
  ASSERT_TRUE(platform::ui::Release(engine, "TombolGasNetral"));
  // Selecting D clears the warning that the neutral pedal raised, and its own pedal then gives
  // full forward gas.
  ASSERT_TRUE(platform::ui::Press(engine, "TombolD"));
  EXPECT_FALSE(t.warningGear->activeSelf());
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolGas"));
  EXPECT_EQ(game::GameInput::accelAmount, 1.0f);
}

}  // namespace
