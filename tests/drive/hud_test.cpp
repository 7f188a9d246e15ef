/*
 * Exercises the driving screen through the shared scene fixture: money label, steering layouts,
 * pressed looks, key input, outside links, screen fades, sounds and the refused paid rescue. A
 * test first writes the preferences, route or replacement backends that loading depends on, then
 * calls LoadPlay, and after that mixes presses with Step, which advances frames. Results are read
 * from the game manager's fields, the static GameInput amounts, recorded sounds or captured log
 * lines. Preferences, input, the link opener and the audio backend are reached through static
 * calls, so what one test installs there can outlast its scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "drive/keuangan.hpp"
#include "drive/number_format.hpp"
#include "drive/outside_links.hpp"
#include "drive_fixture.hpp"
#include "controls/pedal_button.hpp"
#include "controls/snd_player.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui.hpp"
#include "support/sdl_events.hpp"

namespace {

using drive_testing::DriveScene;
using platform::GameObject;
using platform::PlayerPrefs;

using Hud = DriveScene;

TEST(MoneyFormat, ThousandsSeparatedWithoutDecimals) {
  struct Case {
    long long value;
    const char* text;
  };
  // The cases sit on the grouping edges: 999 gets no comma and 1000 the first one, while -999 must
  // not come out as "-,999". The last is the lowest 32-bit value, whose magnitude does not fit a
  // 32-bit int, so negating it in that width would overflow.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12500, "12,500"},
                        Case{1234567, "1,234,567"}, Case{-1200, "-1,200"}, Case{-999, "-999"},
                        Case{-2147483648LL, "-2,147,483,648"}}) {
    EXPECT_EQ(game::FormatN0(c.value), c.text);
  }
}

TEST_F(Hud, MoneyLabelFollowsTheStoredBalanceEveryFrame) {
  LoadPlay();
  EXPECT_EQ(gm()->Uang->text, "5,000");
  // The balance is written straight to the store, with no call to the manager, so the one Step
  // that follows has to be enough for the label to catch up.
  PlayerPrefs::SetInt("Currency", 1234567);
  Step();
  EXPECT_EQ(gm()->Uang->text, "1,234,567");
  PlayerPrefs::SetInt("Currency", -300);
  Step();
  EXPECT_EQ(gm()->Uang->text, "-300");
}

TEST_F(Hud, ButtonLayoutSteersWithItsOwnButtons) {
  // Written before LoadPlay so the scene comes up with this layout; SetirKiri, which belongs to
  // the other one, must then be out of reach.
  PlayerPrefs::SetString("Setir", "Tombol");
  LoadPlay();
  EXPECT_FALSE(platform::ui::IsReachable(engine, "SetirKiri"));
  ASSERT_TRUE(platform::ui::Hold(engine, "TombolKanan"));
  // No Step runs between the hold and this check: a steering button sets the full amount at once,
  // while the arrow keys build theirs up over frames.
  EXPECT_EQ(game::GameInput::steerAmount, 1.0f);
  ASSERT_TRUE(platform::ui::Release(engine, "TombolKanan"));
  EXPECT_EQ(game::GameInput::steerAmount, 0.0f);
}

TEST_F(Hud, HideButtonFlipsTheControlsGroupAlphaAndReadsShowWhileTheyAreHidden) {
  LoadPlay();
  // Looks the text up again on each call, so every check reads the caption as it is then.
  const auto caption = [&] { return engine.Find("TombolSembunyi")->GetComponentInChildren<platform::ui::Text>()->text; };
  EXPECT_EQ(caption(), "Hide");
  ASSERT_TRUE(platform::ui::Press(engine, "TombolSembunyi"));
  EXPECT_FLOAT_EQ(gm()->PanelSembunyi->alpha(), 0.0f);
  // The flag is true while the controls are hidden and false while they show, so it must not be
  // read as "controls visible".
  EXPECT_TRUE(gm()->isKontrol);
  EXPECT_EQ(caption(), "Show");
  // The hidden group takes no presses; the hide button itself stays reachable.
  EXPECT_FALSE(platform::ui::IsReachable(engine, "TombolGas"));
  ASSERT_TRUE(platform::ui::Press(engine, "TombolSembunyi"));
  EXPECT_FLOAT_EQ(gm()->PanelSembunyi->alpha(), 1.0f);
  EXPECT_FALSE(gm()->isKontrol);
  EXPECT_TRUE(gm()->KontrolSetir->activeSelf());
  EXPECT_EQ(caption(), "Hide");
}

// The colour a control's image is drawn with, as the screen shows it (clipped to 0..1).
platform::Color Drawn(const platform::ui::Image& image) {
  // Clipping keeps a change that cannot be seen from counting: a channel of 1.0 tinted by 1.2 is
  // still drawn as 1.0, so brightening a white image gives no difference.
  const auto clip = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  const platform::Color c = image.color * image.tint();
  return platform::Color(clip(c.r), clip(c.g), clip(c.b), clip(c.a));
}

float Difference(const platform::Color& a, const platform::Color& b) {
  // The largest change in any one colour channel, leaving alpha out: (1, 1, 1) against (0.8, 0.9,
  // 1) gives about 0.2, above the 0.1 asked of a pressed control, while a change of alpha alone
  // gives 0.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_F(Hud, EveryButtonAndPedalOfTheHudLooksPressedUnderAFinger) {
  LoadPlay();
  for (GameObject* context : {gm()->ButtonBukaPintu.get(), gm()->ButtonPickup.get(), gm()->ButtonKapal.get(), gm()->ButtonFuel.get()}) {
    // Switched on by hand so that a finger can reach them during the walk and their names turn up
    // in the table at the end.
    context->SetActive(true);
  }
  std::set<std::string> seen;
  // Walks the driving screen's controls, or those of one popup (a popup takes every touch).
  const auto walk = [&](GameObject* only) {
    std::vector<GameObject*> controls;
    for (auto* button : engine.FindObjectsOfType<platform::ui::Button>()) controls.push_back(&button->gameObject());
    for (auto* pedal : engine.FindObjectsOfType<game::PedalButton>()) controls.push_back(&pedal->gameObject());
    for (GameObject* control : controls) {
      const std::string root = control->transform().root().gameObject().name();
      // The || binds tighter than the ?:, so there are two separate filters: with a panel given,
      // skip whatever is not under it; with null, skip whatever lies under the two popup canvases.
      if (only ? !control->transform().IsChildOf(only->transform()) : root == "CanvasPause" || root == "CanvasPopup") continue;
      const std::string name = control->name();
      SCOPED_TRACE(name);
      seen.insert(name);
      auto* image = control->GetComponent<platform::ui::Image>();
      // A fatal assertion in here leaves only the lambda. The rest of this walk is dropped, but
      // the test carries on with the next panel.
      ASSERT_NE(image, nullptr);
      const platform::Color before = Drawn(*image);
      const platform::Color tint = image->tint();
      ASSERT_TRUE(platform::ui::Hold(engine, name)) << "a finger reaches it";
      EXPECT_GT(Difference(Drawn(*image), before), 0.1f) << "it looks pressed";
      platform::ui::Release(engine, name);
      // (The handbrake's own colour may change: a tap latches it.)
      EXPECT_EQ(image->tint(), tint) << "and lets go of the look when lifted";
    }
  };
  walk(nullptr);
  // The panels that come up in a drive, one at a time.
  for (GameObject* panel : {gm()->PanelLoadingMap.get(), gm()->PanelFinish.get(), gm()->Shop.get(), gm()->WarningConnection.get(),
                            gm()->WarningBrowser.get()}) {
    panel->SetActive(true);
    walk(panel);
    panel->SetActive(false);
  }
  // The table of the HUD's buttons the walk must have met.
  for (const char* name : {"TombolSembunyi", "TombolTeleportBayar", "TombolTeleport", "TombolHome", "TombolInstagram",
                           "TombolYoutube", "TombolRem", "TombolGas", "TombolP", "TombolR", "TombolN", "TombolD",
                           "TombolHandbrake", "SetirKiri", "SetirKanan", "ButtonBukaPintu", "ButtonPickup", "ButtonKapal",
                           "ButtonFuel", "TombolNextMap", "TombolFinishNo", "TombolFinishYes", "TutupShop",
                           "TutupWarningConnection", "TutupWarningBrowser"}) {
    // The walk checks just the controls it finds, so a button that was removed or renamed would go
    // unnoticed without this lookup by name.
    EXPECT_TRUE(seen.count(name)) << name;
  }
}

TEST_F(Hud, PedalAndSteeringButtonsSetTheInputAmountsWhileHeld) {
  PlayerPrefs::SetString("Setir", "Setir");
  LoadPlay();
  struct Case {
    const char* button;
    // Points at the static amount itself, so each read sees the current value and one loop can
    // serve four different inputs.
    float* amount;
    float held;
  };
  for (const Case& c : {Case{"TombolGas", &game::GameInput::accelAmount, 1.0f},
                        Case{"TombolRem", &game::GameInput::brakeAmount, 1.0f},
                        Case{"TombolHandbrake", &game::GameInput::handbrakeAmount, 1.0f},
                        Case{"SetirKiri", &game::GameInput::steerAmount, -1.0f},
                        Case{"SetirKanan", &game::GameInput::steerAmount, 1.0f}}) {
    ASSERT_TRUE(platform::ui::Hold(engine, c.button)) << c.button;
    EXPECT_EQ(*c.amount, c.held) << c.button;
    ASSERT_TRUE(platform::ui::Release(engine, c.button)) << c.button;
    // The return to zero also matters for the next case: both steering buttons write steerAmount,
    // so a leftover -1 from the left one would mix with the right one.
    EXPECT_EQ(*c.amount, 0.0f) << c.button;
  }
}

TEST_F(Hud, ArrowKeysAndSpaceDriveThroughTheSameEntryPointsAsThePedals) {
  LoadPlay();
  platform::Input& input = platform::Input::Current();
  struct Case {
    SDL_Keycode key;
    float* amount;
    float held;
  };
  for (const Case& c : {Case{SDLK_UP, &game::GameInput::accelAmount, 1.0f},
                        Case{SDLK_DOWN, &game::GameInput::brakeAmount, 1.0f},
                        Case{SDLK_SPACE, &game::GameInput::handbrakeAmount, 1.0f},
                        Case{SDLK_LEFT, &game::GameInput::steerAmount, -1.0f},
                        Case{SDLK_RIGHT, &game::GameInput::steerAmount, 1.0f}}) {
    input.BeginFrame();
    input.HandleSdlEvent(testing_support::KeyEvent(c.key, true));
    // The steering builds through the keys' ramp: its side is what the key gives at once.
    const auto given = [&] { return c.amount == &game::GameInput::steerAmount ? std::copysign(1.0f, *c.amount) : *c.amount; };
    Step();
    EXPECT_EQ(given(), c.held) << SDL_GetKeyName(c.key);
    // A new frame without any key event: the amount now has to come from the key being held, not
    // from the press itself.
    input.BeginFrame();
    Step();
    EXPECT_EQ(given(), c.held) << "held keys keep their amount";
    input.BeginFrame();
    input.HandleSdlEvent(testing_support::KeyEvent(c.key, false));
    Step();
    // The raw amount is compared here, not just its side, so steering must be back at exactly 0
    // one frame after the key is let go.
    EXPECT_EQ(*c.amount, 0.0f) << SDL_GetKeyName(c.key);
  }
  input.Reset();
}

TEST_F(Hud, OutsideLinkButtonsOpenTheConfiguredPagesInTheBrowser) {
  std::vector<std::string> opened;
  // The opener holds a reference to the local list, so it has to be taken out again before this
  // test returns.
  platform::UrlOpener::SetOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LoadPlay();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolInstagram"));
  ASSERT_TRUE(platform::ui::Press(engine, "TombolYoutube"));
  platform::UrlOpener::SetOpener({});
  // Comparing whole lists checks the order of the pages and also that each press opened exactly
  // one.
  EXPECT_EQ(opened, (std::vector<std::string>{game::OutsideLinks::Current().photos, game::OutsideLinks::Current().videos}));
  EXPECT_TRUE(platform::UrlOpener::IsWebAddress(opened.at(0)));
}

TEST_F(Hud, ScreenFadeOutClearsInTwoSecondsAtHalfSpeed) {
  LoadPlay();
  Step(130);  // the start-up fades have ended
  game::GameManager& manager = *gm();
  manager.screenFade->color = platform::Color(0.2f, 0.3f, 0.4f, 0.0f);
  const platform::RoutineHandle fade = manager.StartRoutine(manager.ScreenFadeOut(0.5f));
  // The fade takes its first frame's share as it starts, before any Step: 1 - 0.5/60 is about
  // 0.992. The 59 steps below bring it to 60 shares, which is 0.5.
  EXPECT_NEAR(FadeAlpha(), 1.0f - 0.5f / 60.0f, 1e-5f);
  Step(59);
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.01f);
  Step(62);
  EXPECT_LE(FadeAlpha(), 0.0f);
  // One share is about 0.0083, so the alpha may pass zero by less than one share. Had the fade
  // gone on for all 122 frames it would stand near -0.017 and fail here.
  EXPECT_GT(FadeAlpha(), -0.01f);
  Step();
  EXPECT_FALSE(manager.IsRunning(fade));
  EXPECT_FLOAT_EQ(manager.screenFade->color.r, 0.2f);
  EXPECT_FLOAT_EQ(manager.screenFade->color.g, 0.3f);
  EXPECT_FLOAT_EQ(manager.screenFade->color.b, 0.4f);
}

TEST_F(Hud, ScreenFadeInDarkensInOneSecondAtFullSpeed) {
  LoadPlay();
  Step(130);  // the start-up fades have ended
  game::GameManager& manager = *gm();
  const platform::RoutineHandle fade = manager.StartRoutine(manager.ScreenFadeIn(1.0f));
  Step(30);
  // Half a second at full speed gives about 0.5; one share more or less, 1/60 or 0.017, still fits
  // the tolerance.
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.02f);
  Step(32);
  EXPECT_GE(FadeAlpha(), 1.0f);
  EXPECT_FALSE(manager.IsRunning(fade));
}

TEST_F(Hud, TwoFadesEachWriteTheirOwnAlphaUntilTheyEnd) {
  LoadPlay();
  Step(130);  // the start-up fades have ended
  game::GameManager& manager = *gm();
  const platform::RoutineHandle out = manager.StartRoutine(manager.ScreenFadeOut(0.5f));
  Step(30);
  const platform::RoutineHandle in = manager.StartRoutine(manager.ScreenFadeIn(2.0f));
  EXPECT_TRUE(manager.IsRunning(out));
  EXPECT_TRUE(manager.IsRunning(in));
  // At speed 2 the fade-in needs about 30 frames, so it is over by now. The fade-out has had about
  // 71 frames at 0.5/60 each, leaving an alpha near 0.41.
  Step(40);
  // The fade-in ended after half a second; the fade-out still writes its own, lower alpha.
  EXPECT_FALSE(manager.IsRunning(in));
  EXPECT_TRUE(manager.IsRunning(out));
  EXPECT_LT(FadeAlpha(), 0.5f);
}

TEST_F(Hud, HomeButtonLeftFadesToBlackAndLoadsTheMenuAfterASecond) {
  LoadPlay();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolHome"));
  ASSERT_TRUE(platform::ui::Press(engine, "KonfirmasiYa"));  // Leave
  // 50 frames are about 0.83 s, short of the one-second wait, so the drive must still be loaded;
  // the menu then has 30 more frames to appear.
  Step(50);
  EXPECT_TRUE(TileLoaded("Play"));
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Menu"); }, 30));
  EXPECT_FALSE(TileLoaded("Play"));
  EXPECT_FALSE(TileLoaded("Terrain 1"));
}

TEST_F(Hud, TheDriveScenesSoundPlayerStartsTheEngineOnceAndTakesTheClicks) {
  auto backend = std::make_unique<platform::NullAudioBackend>();
  // The plain pointer is taken before the move, because Audio owns the backend afterwards. The
  // recorder goes in ahead of LoadPlay to catch the sounds made while the scene starts.
  platform::NullAudioBackend* sound = backend.get();
  platform::Audio::Use(std::move(backend));
  LoadPlay();
  int starts = 0;
  for (const platform::AudioRecord& r : sound->records()) starts += r.clip == "EngineStart";
  EXPECT_EQ(starts, 1);
  ASSERT_TRUE(game::SndPlayer::current);
  EXPECT_EQ(game::SndPlayer::current->gameObject().scene()->name(), "Play");
  // Drops the start-up sounds so that the count of one below belongs to the press alone.
  sound->ClearRecords();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolSembunyi"));
  ASSERT_EQ(sound->records().size(), 1u);
  EXPECT_EQ(sound->records()[0].clip, "Click");
  platform::Audio::Use(std::make_unique<platform::NullAudioBackend>());
}

TEST_F(Hud, AFirstTileWithoutItsDataObjectIsLoggedAndTheDriveStillOpens) {
  // Registered before LoadPlay, and the route starts at 2, so the first tile of the drive is this
  // one, which holds a single object and no data object.
  engine.scenes().Register("Terrain 2", platform::BuildAtOnce([](platform::SceneBuild& build) {
                             build.engine().CreateGameObject("Empty tile");
                           }));
  Route("Dua", 2, "Tiga", 3);
  // Has to exist before LoadPlay, since the missing data object is reported during loading.
  platform::LogCapture log;
  LoadPlay();
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "Tile data object 'Terrain 2 Data' is missing or has fewer than four children"), 1u);
  EXPECT_FALSE(gm()->Crane);

  // Without a crane point the paid rescue cannot move the vehicle, so it charges nothing.
  constexpr int kBalance = 5000;
  PlayerPrefs::SetInt("Currency", kBalance);
  Step();
  const platform::Vec3 before = gm()->player->transform().position();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleportBayar"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                      "Rescue refused: this tile has no crane point (child 0 of its data object); nothing was charged"),
            1u);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), kBalance);
  // Exact equality works because no Step runs between reading the position and this check, so
  // ordinary driving motion cannot have shifted the vehicle.
  EXPECT_EQ(gm()->player->transform().position(), before);
  EXPECT_FALSE(gm()->Shop->activeSelf());
  // The label follows the store a frame later, so a wrongly taken charge would show only after
  // this Step.
  Step();
  EXPECT_EQ(gm()->Uang->text, "5,000");
}

}  // namespace
