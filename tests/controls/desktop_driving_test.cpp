// Keyboard and gamepad driving in the drive scene, through the same entry points and gear
// operations as the on-screen controls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <limits>

#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "controls_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui.hpp"

namespace {

using controls_testing::PlayControls;
using game::DesktopDriving;
using game::GameInput;
using game::Setir;

using DesktopControls = PlayControls;

TEST_F(DesktopControls, DrivingKeysSetTheirAmountWhileHeld) {
  LoadWithMode("Tombol");
  struct Case {
    SDL_Keycode key;
    // Points at the static amount the key should drive, so one loop covers three channels.
    float* amount;
    float held;
  };
  for (const Case& c : {Case{SDLK_w, &GameInput::accelAmount, 1.0f}, Case{SDLK_UP, &GameInput::accelAmount, 1.0f},
                        Case{SDLK_s, &GameInput::brakeAmount, 1.0f}, Case{SDLK_DOWN, &GameInput::brakeAmount, 1.0f},
                        Case{SDLK_SPACE, &GameInput::handbrakeAmount, 1.0f}}) {
    Frame({Key(c.key, true)});
    EXPECT_EQ(*c.amount, c.held) << SDL_GetKeyName(c.key);
    // A frame without events: the amount has to last while the key is down, not just in the frame
    // of the press.
    Frame();
    EXPECT_EQ(*c.amount, c.held) << SDL_GetKeyName(c.key) << " held";
    Frame({Key(c.key, false)});
    EXPECT_EQ(*c.amount, 0.0f) << SDL_GetKeyName(c.key) << " up";
  }
}

// Keys that are not down must leave the amounts unwritten: a zero written during the ten frames
// would lift the pedal under the finger.
TEST_F(DesktopControls, IdleKeysLeaveAFingerOnThePedalAlone) {
  LoadWithMode("Tombol");
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolGas"));
  Frames(10);
  EXPECT_EQ(GameInput::accelAmount, 1.0f);
  Frame({Key(SDLK_a, true), Key(SDLK_d, true)});
  EXPECT_EQ(GameInput::steerAmount, 0.0f) << "both ways at once: straight";
  Frame({Key(SDLK_a, false)});
  EXPECT_GT(GameInput::steerAmount, 0.0f) << "the key still held steers";
}

// The ramp: a 0.1 s tap a few degrees of the wheel, held 0.8 s full lock, let go the centre in 0.4 s.
TEST_F(DesktopControls, HeldSteeringKeysRampToFullLockAndReturnToTheCentre) {
  struct Case {
    const char* mode;
    SDL_Keycode key;
    // 1 for right, -1 for left. Multiplying by it lets both directions share the same positive
    // bounds.
    float side;
  };
  for (const Case& c : {Case{"Tombol", SDLK_d, 1.0f}, Case{"Tombol", SDLK_LEFT, -1.0f}, Case{"Setir", SDLK_a, -1.0f},
                        Case{"Setir", SDLK_RIGHT, 1.0f}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + SDL_GetKeyName(c.key));
    LoadWithMode(c.mode);
    const bool wheel_mode = std::string(c.mode) == "Setir";
    // The steering asked for now: the amount in button mode, the wheel's angle in wheel mode.
    const auto steering = [&] { return wheel_mode ? Setir::wheelAngle / Setir::maxAngle : GameInput::steerAmount; };
    // The pressing frame counts, so the tap lasts 6 of the ramp's 48 frames. The steering is the
    // square of the travel: 6/48 squared is 0.0156, or about 7.8 of the wheel's 500 degrees.
    Frame({Key(c.key, true)});
    Frames(5);
    const float tap = steering() * c.side;
    EXPECT_GT(tap * Setir::maxAngle, 2.0f) << "a tap turns the wheel a few degrees";
    EXPECT_LT(tap * Setir::maxAngle, 12.0f);
    // The way back takes 24 frames for the full travel, twice the pace of the way out. The tap's
    // 6/48 is gone after 3 frames, so these 4 are enough.
    Frame({Key(c.key, false)});
    Frames(3);
    EXPECT_EQ(steering(), 0.0f) << "and it is back at once";

    // 1 + 23 frames are 24 of 48, half the travel, and a half squared is 0.25. The next 24 frames
    // complete the ramp.
    Frame({Key(c.key, true)});
    Frames(23);
    EXPECT_NEAR(steering() * c.side, 0.25f, 0.01f) << "half the ramp's travel: a quarter lock";
    Frames(24);
    EXPECT_EQ(steering(), c.side) << "full lock after 0.8 s";
    Frames(30);
    EXPECT_EQ(steering(), c.side) << "and no further";
    Frame();
    EXPECT_NEAR(car().Steer, c.side, 1e-3f) << "the vehicle steers as much";
    if (wheel_mode) {
      EXPECT_EQ(GameInput::steerAmount, c.side) << "the amount follows the ramp too";
    }

    // 12 of the 24 return frames leave half the travel, which squares to 0.25 again; 12 more reach
    // exactly 0.
    Frame({Key(c.key, false)});
    Frames(11);
    EXPECT_NEAR(steering() * c.side, 0.25f, 0.01f) << "half way back in 0.2 s";
    Frames(12);
    EXPECT_EQ(steering(), 0.0f) << "at the centre in 0.4 s";
    Frame();
    EXPECT_EQ(car().Steer, 0.0f);
    // Each case loads the scene anew, so the fixture is cycled by hand. Ending on SetUp leaves a
    // live scene for the TearDown that gtest runs after the test body.
    TearDown();
    SetUp();
  }
}

TEST_F(DesktopControls, TheRampIsSlowerAtSpeed) {
  LoadWithMode("Tombol");
  Frame({Key(SDLK_w, true)});
  // The frame count, one minute at 60 frames a second, keeps the loop from running forever if the
  // vehicle does not reach 12 m/s; the assertion after it then reports that.
  for (int i = 0; i < 60 * 60 && vehicle().forwardSpeed() < 12.0f; ++i) Frame();
  ASSERT_GE(vehicle().forwardSpeed(), 12.0f);
  Frame({Key(SDLK_w, false), Key(SDLK_d, true)});
  // With the pressing frame these are the 48 frames that give full lock at a standstill, so an
  // amount below 0.5 can only come from the slower ramp.
  Frames(47);
  EXPECT_GT(GameInput::steerAmount, 0.1f);
  EXPECT_LT(GameInput::steerAmount, 0.5f) << "at 43 km/h held 0.8 s is well short of full lock";
}

TEST_F(DesktopControls, ThePadsDirectionalButtonsSteerAsTheKeys) {
  LoadWithMode("Tombol");
  Frame({PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
  Frames(47);
  EXPECT_EQ(GameInput::steerAmount, -1.0f);
  // Changing sides in one frame starts from full left: 24 frames bring the travel to 0 at the
  // return pace, then 48 more build it up to the right. The centre is compared with a tolerance
  // because the steps are added up in floating point.
  Frame({PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
  Frames(23);
  EXPECT_NEAR(GameInput::steerAmount, 0.0f, 1e-6f) << "back across the centre first, at the return pace";
  Frames(48);
  EXPECT_EQ(GameInput::steerAmount, 1.0f) << "then on to full lock the other way";
}

TEST_F(DesktopControls, WheelModeArrowButtonsTurnTheWheelWhileHeld) {
  LoadWithMode("Setir");
  ASSERT_TRUE(platform::ui::Hold(engine, "SetirKanan"));
  // The arrows turn the wheel at a steady 800 degrees a second, without the keys' squared ramp: 10
  // frames are a sixth of a second, 133.3 degrees. After the release it springs back 10 degrees a
  // frame, to 123.3.
  Frames(10);
  EXPECT_NEAR(Setir::wheelAngle, 800.0f / 6.0f, 1e-2f);
  ASSERT_TRUE(platform::ui::Release(engine, "SetirKanan"));
  Frame();
  EXPECT_NEAR(Setir::wheelAngle, 800.0f / 6.0f - 10.0f, 1e-2f);
}

TEST_F(DesktopControls, GearKeysCallTheGearSelectorAndTheGasFollowsTheGear) {
  LoadWithMode("Tombol");
  game::Transmisi& t = gears();
  struct Case {
    SDL_Keycode key;
    game::Transmisi::Gear gear;
    float gas;  // the accelerator amount W gives in that gear
  };
  // The order of the cases matters, because Q and E step from the gear the case before left. Along
  // P, R, N, D, Q goes from D back to N, and E goes from R to N, then to D, where another E stays
  // at the end.
  for (const Case& c : {Case{SDLK_r, game::Transmisi::Gear::R, -1.0f}, Case{SDLK_n, game::Transmisi::Gear::N, 0.0f},
                        Case{SDLK_p, game::Transmisi::Gear::P, 0.0f}, Case{SDLK_4, game::Transmisi::Gear::D, 1.0f},
                        Case{SDLK_q, game::Transmisi::Gear::N, 0.0f}, Case{SDLK_2, game::Transmisi::Gear::R, -1.0f},
                        Case{SDLK_e, game::Transmisi::Gear::N, 0.0f}, Case{SDLK_e, game::Transmisi::Gear::D, 1.0f},
                        Case{SDLK_e, game::Transmisi::Gear::D, 1.0f}}) {
    // Hidden by hand so that a warning left by the case before cannot pass for this one's.
    t.warningGear->SetActive(false);
    Frame({Key(c.key, true)});
    // W goes down a frame after the gear key, so the amount is worked out with the new gear
    // already selected: -1 in R, 0 in P and N, 1 in D.
    Frame({Key(c.key, false), Key(SDLK_w, true)});
    EXPECT_EQ(t.selectedGear, c.gear) << SDL_GetKeyName(c.key);
    EXPECT_EQ(GameInput::accelAmount, c.gas) << SDL_GetKeyName(c.key);
    EXPECT_EQ(t.warningGear->activeSelf(), c.gas == 0.0f) << "W in P or N warns";
    Frame({Key(SDLK_w, false)});
    EXPECT_EQ(GameInput::accelAmount, 0.0f);
  }
  Frame({Key(SDLK_h, true)});
  EXPECT_TRUE(t.isHandbrake) << "H latches the handbrake";
  // H is already up when W goes down, so the warning depends on the latched state and not on a
  // held key. The last case left gear D, which rules out the gear as the cause.
  Frame({Key(SDLK_h, false), Key(SDLK_w, true)});
  EXPECT_TRUE(t.warningBrake->activeSelf());
}

TEST_F(DesktopControls, GamepadTriggersStickAndButtonsDrive) {
  LoadWithMode("Tombol");
  // Half a trigger is 16384/32767 = 0.5; past its dead zone of 0.05, rescaled over the remaining
  // 0.95, that gives 0.474. The stick's -32768 divides to slightly less than -1, hence the clamp.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384),
         PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768)});
  EXPECT_EQ(GameInput::accelAmount, 1.0f);
  EXPECT_NEAR(GameInput::brakeAmount, (16384.0f / 32767.0f - 0.05f) / 0.95f, 1e-4f);
  EXPECT_LT(GameInput::steerAmount, 0.0f);
  Frames(47);
  EXPECT_EQ(GameInput::steerAmount, -1.0f) << "the stick's far end is clamped; the ramp reaches it in 0.8 s";
  // 2000/32767 is 0.06, below the stick's dead zone of 0.15, so it counts as let go and the return
  // takes its usual 24 frames.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 2000), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
  EXPECT_EQ(GameInput::accelAmount, 0.0f);
  Frames(23);
  EXPECT_EQ(GameInput::steerAmount, 0.0f) << "inside the dead zone: back to the centre";
  // The stick sets how far the ramp goes: (0.5 - 0.15) / 0.85 = 0.412. The ramp gets there in
  // about 31 frames, so the 61 here also show that it stops there.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384)});
  Frames(60);
  EXPECT_NEAR(GameInput::steerAmount, (16384.0f / 32767.0f - 0.15f) / 0.85f, 1e-3f) << "part way: that much steering";

  Frame({PadButton(SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_EQ(GameInput::handbrakeAmount, 1.0f);
  // A acts while held and drops to 0 on release, whereas Y below latches the handbrake as H does.
  Frame({PadButton(SDL_CONTROLLER_BUTTON_A, false), PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
  EXPECT_EQ(GameInput::handbrakeAmount, 0.0f);
  EXPECT_EQ(gears().selectedGear, game::Transmisi::Gear::N);
  Frame({PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), PadButton(SDL_CONTROLLER_BUTTON_Y, true)});
  EXPECT_TRUE(gears().isHandbrake);
}

TEST_F(DesktopControls, TiltModeSteersWithTheLeftStick) {
  LoadWithMode("Tilt");
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)});
  // The adapter moves 0.1 per step, so 10 steps reach full lock and 12 frames leave some room. The
  // swing to the other side covers twice the distance, 20 steps within 22 frames.
  Frames(11);
  EXPECT_EQ(car().Steer, 1.0f);
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768)});
  Frames(21);
  EXPECT_EQ(car().Steer, -1.0f);
}

TEST_F(DesktopControls, TheCameraNamesOfTheJoystickAreOnThePad) {
  LoadWithMode("Tombol");
  platform::Input& input = platform::Input::Current();
  for (const SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_BACK}) {
    // The input is fed directly, without running the engine. BeginFrame has to come first, since
    // GetKeyDown reports a press just for the frame it arrives in.
    input.BeginFrame();
    input.HandleSdlEvent(PadButton(button, true));
    EXPECT_TRUE(input.GetKeyDown("joystick 1 button 10")) << button;
    EXPECT_TRUE(input.GetKeyDown("joystick 2 button 7")) << button;
    input.BeginFrame();
    input.HandleSdlEvent(PadButton(button, false));
    EXPECT_FALSE(input.GetKey("joystick 1 button 10")) << button;
  }
}

TEST_F(DesktopControls, WhatIsHeldWhenTheAmountsAreZeroedDrivesOnlyOncePressedAgain) {
  LoadWithMode("Setir");
  Frame({Key(SDLK_w, true), Key(SDLK_a, true), Key(SDLK_SPACE, true), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000)});
  // 51 frames, past the 48 of the ramp, so the wheel stands at its full 500 degrees when the
  // amounts are zeroed.
  Frames(50);
  ASSERT_EQ(Setir::wheelAngle, -500.0f);
  GameInput::ZeroAll();  // as the tile streamer does once the vehicle stands in the new tile
  // A new axis value while the trigger stays pulled must not count as a new press; otherwise the
  // brake would come back by itself.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 21000)});  // the trigger still held, moved a little
  // Long enough for the wheel to return from 500 degrees even at the arrows' 10 degrees a frame,
  // which takes 50 frames.
  Frames(60);
  EXPECT_EQ(GameInput::accelAmount, 0.0f);
  EXPECT_EQ(GameInput::brakeAmount, 0.0f);
  EXPECT_EQ(GameInput::handbrakeAmount, 0.0f);
  EXPECT_EQ(Setir::wheelAngle, 0.0f) << "the wheel springs back although A is still held";
  EXPECT_EQ(car().Steer, 0.0f);
  EXPECT_EQ(car().Accell, 0.0f);

  // The release gets a frame of its own, so the inputs are seen as up before they go down again.
  Frame({Key(SDLK_w, false), Key(SDLK_a, false), Key(SDLK_SPACE, false), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)});
  Frame({Key(SDLK_w, true), Key(SDLK_SPACE, true), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
  EXPECT_EQ(GameInput::accelAmount, 1.0f) << "pressed anew, it drives";
  EXPECT_EQ(GameInput::brakeAmount, 1.0f);
  EXPECT_EQ(GameInput::handbrakeAmount, 1.0f);
}

TEST_F(DesktopControls, OnScreenControlsLookPressedWhileAFingerKeysOrAPadWorkThem) {
  LoadWithMode("Tombol");
  const auto tint = [&](const char* control) { return engine.Find(control)->GetComponent<platform::ui::Image>()->tint(); };
  // A tint of 1 in all channels leaves the image as drawn, which is the look of a control at rest.
  const platform::Color unpressed(1.0f);
  struct Case {
    SDL_Event down, up;
    const char* control;
  };
  const Case cases[] = {
      {Key(SDLK_w, true), Key(SDLK_w, false), "TombolGas"},
      {Key(SDLK_s, true), Key(SDLK_s, false), "TombolRem"},
      {Key(SDLK_a, true), Key(SDLK_a, false), "TombolKiri"},
      {Key(SDLK_RIGHT, true), Key(SDLK_RIGHT, false), "TombolKanan"},
      {Key(SDLK_SPACE, true), Key(SDLK_SPACE, false), "TombolHandbrake"},
      {PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), "TombolGas"},
      {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000), PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), "TombolKiri"},
      {Key(SDLK_p, true), Key(SDLK_p, false), "TombolP"},
      {Key(SDLK_4, true), Key(SDLK_4, false), "TombolD"},
      {PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), "TombolN"},
  };
  // Some controls come up twice, worked by a key and by the pad, so the check before the press
  // also shows that the earlier source let go. The gear cases run P, D, N, so the pad's down
  // button starts from D.
  for (const Case& c : cases) {
    EXPECT_EQ(tint(c.control), unpressed) << c.control << " before";
    Frame({c.down});
    EXPECT_NE(tint(c.control), unpressed) << c.control << " worked";
    Frame({c.up});
    EXPECT_EQ(tint(c.control), unpressed) << c.control << " let go";
  }
  // No frame is run here: a finger changes the look at once, while keys and pad were checked after
  // a frame.
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolRem"));
  EXPECT_NE(tint("TombolRem"), unpressed) << "under a finger";
  ASSERT_TRUE(platform::ui::Release(engine, "TombolRem"));
  EXPECT_EQ(tint("TombolRem"), unpressed);
}

TEST_F(DesktopControls, KeysShowTheWheelHeldAndItsArrowPressed) {
  LoadWithMode("Setir");
  const float idle = wheel().canvasGroup->alpha();
  Frame({Key(SDLK_d, true)});
  Frame();
  EXPECT_GT(wheel().canvasGroup->alpha(), idle);
  EXPECT_NE(engine.Find("SetirKanan")->GetComponent<platform::ui::Image>()->tint(), platform::Color(1.0f));
  Frame({Key(SDLK_d, false)});
  Frame();
  EXPECT_EQ(wheel().canvasGroup->alpha(), idle);
}

TEST(PadReadings, NaNAndOutOfRangeAreMadeSafe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float raw;
    float pedal;
    float stick;
  };
  // NaN equals nothing, itself included, so these exact comparisons also prove that no NaN comes
  // out. Pedals are kept within 0 to 1 and sticks within -1 to 1.
  for (const Case& c : {Case{nan, 0.0f, 0.0f}, Case{inf, 1.0f, 1.0f}, Case{-inf, 0.0f, -1.0f}, Case{1.7f, 1.0f, 1.0f},
                        Case{-1.00003f, 0.0f, -1.0f}, Case{0.5f, 0.5f, 0.5f}}) {
    EXPECT_EQ(DesktopDriving::PedalValue(c.raw), c.pedal) << c.raw;
    EXPECT_EQ(DesktopDriving::StickValue(c.raw), c.stick) << c.raw;
  }
  struct Zone {
    float value, deadZone, out;
  };
  // A value on the edge of the zone still gives 0, and beyond it the rest is stretched to the full
  // range: (0.575 - 0.15) / 0.85 = 0.5. A dead zone of NaN counts as none, so 0.5 passes
  // unchanged.
  for (const Zone& z : {Zone{0.1f, 0.15f, 0.0f}, Zone{0.15f, 0.15f, 0.0f}, Zone{1.0f, 0.15f, 1.0f}, Zone{-1.0f, 0.15f, -1.0f},
                        Zone{0.575f, 0.15f, 0.5f}, Zone{nan, 0.15f, 0.0f}, Zone{0.5f, nan, 0.5f}}) {
    EXPECT_NEAR(DesktopDriving::BeyondDeadZone(z.value, z.deadZone), z.out, 1e-5f) << z.value << " in " << z.deadZone;
  }
}

}  // namespace

TEST_F(DesktopControls, ReturnPressesTheShownPanelsMainButton) {
  LoadWithMode("Setir");
  game::GameManager& drive = *gm();

  // Not shown: Return does nothing.
  Frame({Key(SDLK_RETURN, true)});
  // Return has to come up before each further press, because a key that stays down gives no new
  // press.
  Frame({Key(SDLK_RETURN, false)});
  EXPECT_FALSE(drive.wagePaid());

  drive.PanelLoadingMap->SetActive(true);
  Frame({Key(SDLK_RETURN, true)});
  EXPECT_FALSE(drive.PanelLoadingMap->activeSelf()) << "Continue into the next tile";
  Frame({Key(SDLK_RETURN, false)});

  const int before = platform::PlayerPrefs::GetInt("Currency");
  // Read after the old balance, so the final comparison sees just this payment of 500.
  const int wage = drive.TotalGaji = 500;
  drive.PanelFinish->SetActive(true);
  Frame({Key(SDLK_RETURN, true)});
  Frame({Key(SDLK_RETURN, false)});
  // The second press must leave the balance alone, whether or not the panel is still shown.
  Frame({Key(SDLK_RETURN, true)});
  EXPECT_TRUE(drive.wagePaid());
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Currency"), before + wage) << "the wage, once";
}
