// The cabin buttons of a drive on the real "Play" scene: lamps, indicators, doors, strobe.

#include <gtest/gtest.h>

#include <vector>

#include "controls/strobo_lamp.hpp"
#include "drive_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui.hpp"
#include "support/sdl_events.hpp"

namespace {

using drive_testing::DriveScene;
using platform::GameObject;
using platform::PlayerPrefs;

// Step counts below assume sixty frames a second: 0.2 s lit and 0.2 s dark are 12 frames each,
// which gives the 24 of a blink.
constexpr int kFramesPerSecond = 60;
// The indicator icons light for 0.2 s and rest for 0.2 s.
constexpr int kBlinkPeriodFrames = 24;
// Values for the CarID preference, which picks the vehicle when "Play" loads. The door test needs
// the coach's hinges and the strobe test needs the pickup's light bar.
constexpr int kBus = 0;
constexpr int kCoach = 1;
constexpr int kPickup = 3;

// Plays the cabin through its canvas buttons. Drive loads the scene with a chosen vehicle, Press
// works a button, Watch times an icon frame by frame, and OneShots counts sounds in the recording
// audio backend that SetUp puts in place.
class Cabin : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The raw pointer has to be taken before the move; from then on Audio owns the backend and
    // sounds_ only observes it.
    sounds_ = backend.get();
    platform::Audio::Use(std::move(backend));
    // The indicators' tick, as the scene's content provides it.
    const std::vector<float> tick(100, 0.2f);
    engine.assets().Add<platform::AudioClip>("indicator_tick", platform::AudioClip::FromFloats("indicator_tick", 22050, 1, tick));
  }

  // Counts since the last ClearRecords, so a test that wants a rate clears the records just before
  // it starts to watch.
  int OneShots(const std::string& clip) const {
    int n = 0;
    for (const platform::AudioRecord& r : sounds_->records()) n += r.kind == platform::AudioRecord::Kind::kOneShot && r.clip == clip;
    return n;
  }

  // Can be called several times in one test. Each call loads the scene again, so anything taken
  // from gm() earlier belongs to the previous drive and must be fetched anew.
  void Drive(int carID = kBus) {
    // The controller of an earlier drive is no longer the one to wait for while "Play" loads again.
    if (game::GameManager* earlier = gm()) earlier->gameObject().SetTag("Untagged");
    // The vehicle and the route are stored before loading, because the scene reads them as it
    // starts.
    PlayerPrefs::SetInt("CarID", carID);
    Route("Satu", 1, "Dua", 2);
    LoadPlay();
    Step();  // the drive controller has picked up the vehicle's rig
  }

  // A failed ASSERT leaves only this helper, not the calling test, which carries on with its next
  // line.
  void Press(const char* button) { ASSERT_TRUE(platform::ui::Press(engine, button)) << button; }

  // Gives the shared material itself, so comparisons ask whether a surface wears that very object
  // and not one that looks alike.
  static const std::shared_ptr<platform::Material>& On(const platform::Ref<platform::MeshRenderer>& surface) {
    return surface->sharedMaterial();
  }

  // How `icon` blinked over `frames` from now: the frames at which it turned yellow, and how
  // long each whole lit spell lasted.
  struct Blinks {
    std::vector<int> onsets;
    std::vector<int> lit;
  };
  // Steps the scene itself, one frame per sample. A spell already lit at the start has no onset
  // and its end is skipped, and one still lit at the end is left out of `lit`, so `lit` can be one
  // shorter than `onsets`. An icon that turns yellow at frame 10 and dark at 22 gives an onset of
  // 10 and a lit length of 12.
  Blinks Watch(const platform::Ref<platform::ui::Image>& icon, int frames) {
    Blinks b;
    bool was = icon->color == gm()->yellowColor;
    for (int f = 0; f < frames; ++f) {
      Step();
      const bool yellow = icon->color == gm()->yellowColor;
      if (yellow && !was) b.onsets.push_back(f);
      if (!yellow && was && !b.onsets.empty()) b.lit.push_back(f - b.onsets.back());
      was = yellow;
    }
    return b;
  }

  platform::NullAudioBackend* sounds_ = nullptr;
};

TEST_F(Cabin, IndicatorOnOffAndOnWithinAThirdOfASecondBlinksAtItsRateWithOneRoutine) {
  // Frames the indicator is on, then off, before it is switched on again.
  struct Case {
    int on;
    int off;
  };
  // On and off together take 9, 15, 4 and 18 frames, so the light is always switched on again
  // within the 24 frames of a single blink.
  for (const Case c : {Case{3, 6}, Case{6, 9}, Case{2, 2}, Case{9, 9}}) {
    SCOPED_TRACE(testing::Message() << c.on << " frames on, " << c.off << " off");
    Drive();
    Press("TombolLampuKiri");
    Step(c.on);
    Press("TombolLampuKiri");
    Step(c.off);
    Press("TombolLampuKiri");
    ASSERT_TRUE(gm()->isKiri);
    EXPECT_EQ(On(gm()->LampuRetingKiri), gm()->LampuKuning);
    EXPECT_TRUE(gm()->Reting->activeSelf());
    // The routine still waiting from the first switch-on would find its flag set again and
    // blink on beside the new one, out of step with it: its icon writes hide under the new
    // routine's, but its ticks double the beat.
    sounds_->ClearRecords();
    // 120 frames hold five blinks of 24. The check below asks for four onsets, since the first
    // spell may already be lit when watching begins.
    const Blinks b = Watch(gm()->IndRetingKiri, 2 * kFramesPerSecond);
    ASSERT_GE(b.onsets.size(), 4u);
    for (std::size_t i = 1; i < b.onsets.size(); ++i) {
      EXPECT_NEAR(b.onsets[i] - b.onsets[i - 1], kBlinkPeriodFrames, 1) << "onset " << i;
    }
    for (const int lit : b.lit) EXPECT_NEAR(lit, kBlinkPeriodFrames / 2, 1) << "lit for a fifth of a second";
    // Five ticks are expected, give or take one; a second routine running alongside would bring
    // about ten.
    EXPECT_NEAR(OneShots("indicator_tick"), 2 * kFramesPerSecond / kBlinkPeriodFrames, 1) << "one tick a blink";
    // The argument names the routine: -1 is the left indicator, and 0 is the hazard lights in the
    // tests below.
    EXPECT_TRUE(gm()->blinking(-1));
  }
}

TEST_F(Cabin, LeftThenRightSwitchesTheLeftSurfacesOffAndItsIconEndsAtTheOffColour) {
  Drive();
  Press("TombolLampuKiri");
  Step(3);
  Press("TombolLampuKanan");
  // The flags and the surfaces change with the press itself, before any frame has run.
  EXPECT_FALSE(gm()->isKiri);
  EXPECT_EQ(On(gm()->LampuRetingKiri), gm()->LampuMati);
  EXPECT_EQ(On(gm()->LampuRetingKanan), gm()->LampuKuning);
  // The icon is left to the blinking routine, which may still be in the middle of a wait. One
  // whole period and a frame gives it time to end and put the off colour back.
  Step(kBlinkPeriodFrames + 1);
  EXPECT_FALSE(gm()->blinking(-1));
  EXPECT_EQ(gm()->IndRetingKiri->color, gm()->originalColor);
}

TEST_F(Cabin, HazardOverridesTheIndicatorsAndOffLeavesEveryIndicatorDark) {
  Drive();
  Press("TombolLampuKiri");
  Step(3);
  Press("TombolLampuHazard");
  EXPECT_FALSE(gm()->isKiri);
  EXPECT_TRUE(gm()->isHazard);
  for (const auto* surface : {&gm()->LampuRetingKiri, &gm()->LampuRetingKanan}) EXPECT_EQ(On(*surface), gm()->LampuKuning);
  // Both icons blink together, at the indicators' rate.
  for (int f = 0; f < 2 * kBlinkPeriodFrames; ++f) {
    // Colours are compared on every frame over two periods, so even one frame out of step fails.
    Step();
    ASSERT_EQ(gm()->IndRetingKiri->color, gm()->IndRetingKanan->color) << "frame " << f;
  }
  // By now the left routine that ran before the hazard press has ended, leaving the hazard one
  // alone to drive both icons.
  EXPECT_FALSE(gm()->blinking(-1));
  EXPECT_TRUE(gm()->blinking(0));

  Press("TombolLampuHazard");
  EXPECT_FALSE(gm()->Reting->activeSelf());
  for (const auto* surface : {&gm()->LampuRetingKiri, &gm()->LampuRetingKanan}) EXPECT_EQ(On(*surface), gm()->LampuMati);
  Step(kBlinkPeriodFrames + 1);
  EXPECT_FALSE(gm()->blinking(0));
  EXPECT_EQ(gm()->IndRetingKiri->color, gm()->originalColor);
  EXPECT_EQ(gm()->IndRetingKanan->color, gm()->originalColor);

  // Hazard on, then the right indicator: the right one takes over and the left side goes dark.
  Press("TombolLampuHazard");
  Press("TombolLampuKanan");
  EXPECT_FALSE(gm()->isHazard);
  EXPECT_TRUE(gm()->isKanan);
  EXPECT_EQ(On(gm()->LampuRetingKiri), gm()->LampuMati);
  EXPECT_EQ(On(gm()->LampuRetingKanan), gm()->LampuKuning);
  // Asked straight after the press with no frame in between, so the hazard routine must count as
  // stopped at once.
  EXPECT_FALSE(gm()->blinking(0));
}

TEST_F(Cabin, LampsLeftOnInOneDriveAreOffAtTheStartOfTheNext) {
  Drive();
  Press("TombolLampuUtama");
  // LampuOn is static and outlives the scene, unlike the controller's own fields. Unless the next
  // drive resets it, that drive would begin with its lamps taken for lit.
  ASSERT_TRUE(game::GameManager::LampuOn);
  ASSERT_TRUE(gm()->LampuNyalaBelakang->activeSelf());

  Drive();
  EXPECT_FALSE(gm()->isShowing);
  EXPECT_FALSE(game::GameManager::LampuOn);
  // A brake press and release: with the lamps off the rear glow goes out again.
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolRem"));
  Step();
  // The brake lights the rear glow even with the lamps off; only the release shows whether the
  // lamps are remembered as on.
  EXPECT_TRUE(gm()->LampuNyalaBelakang->activeSelf());
  ASSERT_TRUE(platform::ui::Release(engine, "TombolRem"));
  Step();
  EXPECT_FALSE(gm()->LampuNyalaBelakang->activeSelf());
  EXPECT_EQ(On(gm()->LampuBelakang), gm()->LampuMati);
  EXPECT_EQ(gm()->IndLampu->color, gm()->originalColor);
}

// Nothing is stepped here, so every button must have its full effect within the press.
TEST_F(Cabin, MainLampsLightTheSurfacesTheBeamsAndTheIcon) {
  Drive();
  Press("TombolLampuUtama");
  EXPECT_EQ(On(gm()->LampuDepan), gm()->LampuPutih);
  EXPECT_EQ(On(gm()->LampuBelakang), gm()->LampuMerah);
  EXPECT_TRUE(gm()->LampuNyalaDepan->activeSelf());
  EXPECT_EQ(gm()->IndLampu->color, gm()->activeColor);

  // The high beam takes over from the dipped beam, and gives it back.
  Press("TombolLampuJauh");
  EXPECT_TRUE(gm()->LampuJauh->activeSelf());
  EXPECT_FALSE(gm()->LampuNyalaDepan->activeSelf());
  Press("TombolLampuJauh");
  EXPECT_FALSE(gm()->LampuJauh->activeSelf());
  EXPECT_TRUE(gm()->LampuNyalaDepan->activeSelf());
  EXPECT_EQ(On(gm()->LampuDepan), gm()->LampuPutih);

  Press("TombolLampuUtama");
  EXPECT_EQ(On(gm()->LampuDepan), gm()->LampuMati);
  EXPECT_FALSE(gm()->LampuNyalaDepan->activeSelf());
}

TEST_F(Cabin, RearLampsFollowTheBrakePedalAndTheReverseGear) {
  struct Case {
    bool lampsOn;
    // Used only in the failure message; the material really compared is `rest`, chosen from
    // lampsOn.
    const char* rearAtRest;  // "Mati" or "Merah"
  };
  for (const Case c : {Case{false, "Mati"}, Case{true, "Merah"}}) {
    SCOPED_TRACE(c.lampsOn ? "lamps on" : "lamps off");
    Drive();
    if (c.lampsOn) Press("TombolLampuUtama");
    // Picked after Drive, so that it refers to the materials of the controller now in charge.
    const auto& rest = c.lampsOn ? gm()->LampuMerah : gm()->LampuMati;
    ASSERT_TRUE(platform::ui::Hold(engine, "TombolRem"));
    // Pedal and gear reach the lamps through the frame update, so each change needs a step before
    // it can be checked.
    Step();
    EXPECT_TRUE(gm()->LampuNyalaBelakang->activeSelf());
    EXPECT_EQ(On(gm()->LampuBelakangG), gm()->LampuMerah);
    ASSERT_TRUE(platform::ui::Release(engine, "TombolRem"));
    Step();
    EXPECT_EQ(gm()->LampuNyalaBelakang->activeSelf(), c.lampsOn);
    EXPECT_EQ(On(gm()->LampuBelakang), rest) << c.rearAtRest;

    Press("TombolR");
    Step();
    EXPECT_EQ(On(gm()->LampuBelakang), gm()->LampuPutih) << "the reverse lamp in R";
    EXPECT_EQ(On(gm()->LampuBelakangG), rest) << "the second rear lamp keeps its colour";
    Press("TombolD");
    Step();
    EXPECT_EQ(On(gm()->LampuBelakang), rest);
  }
}

TEST_F(Cabin, DoorsAndFlapsEaseOpenAndShut) {
  Drive(kCoach);
  using Hinge = platform::Ref<platform::Transform> game::GameManager::*;
  struct Case {
    const char* button;
    // A pointer to member, so one loop can read each of the four hinges from the current
    // controller.
    Hinge hinge;
    float degrees;
    platform::Vec3 axis;
  };
  const platform::Vec3 up(0.0f, 1.0f, 0.0f), left(-1.0f, 0.0f, 0.0f);
  for (const Case& c : {Case{"BukaPintuKiri", &game::GameManager::PintuKiri, 75.0f, up},
                        Case{"BukaPintuKanan", &game::GameManager::PintuKanan, -75.0f, up},
                        Case{"BukaPintuAtas", &game::GameManager::PintuAtas, -75.0f, left},
                        Case{"BukaPintuBawah", &game::GameManager::PintuBawah, 60.0f, left}}) {
    SCOPED_TRACE(c.button);
    platform::Transform* hinge = (gm()->*c.hinge).get();
    ASSERT_NE(hinge, nullptr);
    ASSERT_NE(hinge->gameObject().name(), "Dummy");
    const platform::Quat shut = hinge->localRotation();
    // Multiplying on the right turns the hinge about its own axes, starting from its shut pose, so
    // the expected angle holds whatever rotation the door was modelled with.
    const platform::Quat open = shut * platform::math::AngleAxis(c.degrees, c.axis);
    Press(c.button);
    Step(10);
    // The angle between two rotations has no sign, hence the absolute value below. After ten
    // frames a 75 degree door must stand between 5 and 70 degrees.
    const float partway = platform::math::Angle(hinge->localRotation(), shut);
    EXPECT_GT(partway, 5.0f) << "it eases";
    EXPECT_LT(partway, std::abs(c.degrees) - 5.0f) << "rather than jumping";
    // Three seconds let the easing settle; a margin of one degree is left because it need not land
    // exactly.
    Step(3 * kFramesPerSecond);
    EXPECT_LT(platform::math::Angle(hinge->localRotation(), open), 1.0f) << "open, turned once";
    Press(c.button);
    Step(3 * kFramesPerSecond);
    EXPECT_LT(platform::math::Angle(hinge->localRotation(), shut), 1.0f) << "shut again";
  }
}

TEST_F(Cabin, WipersSweepWhileOn) {
  Drive();
  platform::Transform& arm = gm()->WiperKiri->transform();
  const platform::Quat rest = arm.localRotation();
  Press("TombolWiper");
  EXPECT_TRUE(gm()->SuaraWiper->activeSelf());
  Step(kFramesPerSecond / 3);
  EXPECT_GT(platform::math::Angle(arm.localRotation(), rest), 20.0f);
  Press("TombolWiper");
  EXPECT_FALSE(gm()->SuaraWiper->activeSelf());
  // Taken where the arm happens to be. Switching off holds it there, and the exact comparison
  // after ten frames allows no further movement.
  const platform::Quat stopped = arm.localRotation();
  Step(10);
  EXPECT_EQ(arm.localRotation(), stopped);
}

TEST_F(Cabin, TheStrobePlaysItsFramesAndStopsWhenSwitchedOff) {
  Drive(kPickup);
  platform::MeshRenderer* bar = gm()->StroboList.get();
  ASSERT_NE(bar->gameObject().name(), "Dummy");
  auto* lamp = bar->GetComponent<game::StroboLamp>();
  ASSERT_NE(lamp, nullptr);
  Press("TombolLampuStrobo");
  Step(2);
  ASSERT_TRUE(lamp->isPlaying());
  // Holding the pointer keeps the animated copy at hand after the bar has changed to the off
  // material, both to see that it stands still and to recognise it when it returns.
  const std::shared_ptr<platform::Material> copy = bar->sharedMaterial();
  EXPECT_EQ(copy->shader(), gm()->LampuStroboOn->shader());
  EXPECT_NE(copy, gm()->LampuStroboOn) << "the lamp animates its own copy";
  std::vector<platform::Vec4> frames;
  for (int f = 0; f < kFramesPerSecond; ++f) {
    Step();
    const platform::Vec4 so = copy->GetVector("_EmissionMapScaleOffset");
    // Only changes are recorded. At a twelfth of a second each, sixty frames show about twelve
    // different offsets, so asking for eight leaves room.
    if (frames.empty() || frames.back() != so) frames.push_back(so);
  }
  EXPECT_GE(frames.size(), 8u) << "a new frame of the sheet every twelfth of a second";

  Press("TombolLampuStrobo");
  Step(2);
  EXPECT_EQ(bar->sharedMaterial(), gm()->LampuStroboOff);
  EXPECT_FALSE(lamp->isPlaying());
  const platform::Vec4 last = copy->GetVector("_EmissionMapScaleOffset");
  // Half a second would cover six frames of the sheet, so an animation still running would be
  // seen.
  Step(kFramesPerSecond / 2);
  EXPECT_EQ(copy->GetVector("_EmissionMapScaleOffset"), last) << "nothing runs on once off";

  Press("TombolLampuStrobo");
  Step(2);
  EXPECT_EQ(bar->sharedMaterial(), copy) << "the same copy comes back";
  EXPECT_TRUE(lamp->isPlaying());
}

TEST_F(Cabin, TheCabinKeysPressTheCabinButtons) {
  Drive(kCoach);
  platform::Input& input = platform::Input::Current();
  struct Case {
    SDL_Keycode key;
    bool game::GameManager::*flag;
  };
  for (const Case c : {Case{SDLK_l, &game::GameManager::isShowing}, Case{SDLK_z, &game::GameManager::isKiri},
                       Case{SDLK_x, &game::GameManager::isKanan}, Case{SDLK_v, &game::GameManager::isHazard},
                       Case{SDLK_o, &game::GameManager::isStrobo}, Case{SDLK_i, &game::GameManager::isWiper},
                       Case{SDLK_5, &game::GameManager::rotateKiri}, Case{SDLK_6, &game::GameManager::rotateKanan},
                       Case{SDLK_7, &game::GameManager::rotateAtas}, Case{SDLK_8, &game::GameManager::rotateBawah}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    // Compared with its value before the press and not with a fixed one, since the indicator and
    // hazard keys also switch one another off.
    const bool before = gm()->*c.flag;
    input.BeginFrame();
    input.HandleSdlEvent(testing_support::KeyEvent(c.key, true));
    Step();
    EXPECT_NE(gm()->*c.flag, before);
    input.BeginFrame();
    // The release gets a frame of its own, so that the next press counts as a new one.
    input.HandleSdlEvent(testing_support::KeyEvent(c.key, false));
    Step();
  }
  // K holds the high beam on until it is pressed again.
  for (const bool on : {true, false}) {
    input.BeginFrame();
    input.HandleSdlEvent(testing_support::KeyEvent(SDLK_k, true));
    Step();
    EXPECT_EQ(gm()->LampuJauh->activeSelf(), on);
    input.BeginFrame();
    input.HandleSdlEvent(testing_support::KeyEvent(SDLK_k, false));
    Step();
  }
  // The input object is shared by the whole program, so it is reset to keep key state out of later
  // tests.
  input.Reset();
}

}  // namespace
