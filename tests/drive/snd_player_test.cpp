/*
 * Counts the one-shot sounds that reach a recording audio backend to show which SndPlayer answers
 * the static click and beep calls. Players are built switched off and given their clips, and a
 * test then activates them. The one activated last becomes current and plays the clicks; once it
 * is destroyed, the calls play nothing.
 */
#include <gtest/gtest.h>

#include "content/ui_sounds.hpp"
#include "controls/snd_player.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::AudioRecord;
using platform::GameObject;

class SndPlayerTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The pointer is taken before the move, since Audio owns the backend afterwards and the tests
    // only read its records.
    null_ = backend.get();
    platform::Audio::Use(std::move(backend));
  }

  game::SndPlayer* MakePlayer(const char* name, const char* click) {
    GameObject* object = engine.CreateGameObject(name);
    // Switched off before the components are added, so that the player is first enabled by the
    // test, with its clips already set.
    object->SetActive(false);
    object->AddComponent<platform::AudioSource>();
    auto* player = object->AddComponent<game::SndPlayer>();
    player->engineStartClip = content::EngineStartClip(engine);
    std::vector<float> tick(200, 0.1f);
    player->clickClip = platform::AudioClip::FromFloats(click, 22050, 1, tick);
    player->beepClip = content::BeepClip(engine);
    return player;
  }

  int OneShots(const std::string& clip) const {
    int n = 0;
    for (const AudioRecord& r : null_->records()) n += r.kind == AudioRecord::Kind::kOneShot && r.clip == clip;
    return n;
  }

  platform::NullAudioBackend* null_ = nullptr;
};

TEST_F(SndPlayerTest, TheLastEnabledInstancePlaysTheEngineStartOnceAndItsOwnClicks) {
  game::SndPlayer* menu = MakePlayer("MenuSounds", "MenuClick");
  game::SndPlayer* drive = MakePlayer("DriveSounds", "DriveClick");
  menu->gameObject().SetActive(true);
  drive->gameObject().SetActive(true);
  EXPECT_EQ(game::SndPlayer::current.get(), drive);
  // Activating a player plays the start clip once, so two players make 2.
  EXPECT_EQ(OneShots("EngineStart"), 2);
  game::SndPlayer::playClick();
  game::SndPlayer::playClick();
  game::SndPlayer::playBeep();
  EXPECT_EQ(OneShots("DriveClick"), 2);
  EXPECT_EQ(OneShots("MenuClick"), 0);
  EXPECT_EQ(OneShots("Beep"), 1);
  // Both clicks sound in full beside each other.
  EXPECT_GE(null_->activeOneShots(), 2u);
}

TEST_F(SndPlayerTest, WithoutALiveInstanceClicksAreSilent) {
  game::SndPlayer* drive = MakePlayer("DriveSounds", "DriveClick");
  drive->gameObject().SetActive(true);
  engine.Destroy(&drive->gameObject());
  Step();
  // Activation has already recorded an engine start, which has to be cleared for the empty check
  // below to mean anything.
  null_->ClearRecords();
  game::SndPlayer::playClick();
  game::SndPlayer::playBeep();
  EXPECT_TRUE(null_->records().empty());
}

}  // namespace
