/*
 * Checks what a drive sounds like by reading the records of a null audio backend. The fixture
 * installs that backend and adds an audio system to the engine before it loads the scene, so that
 * sounds started by the scene itself are captured. Tests then call the vehicle's sound methods, or
 * change the throttle or camera mode and step frames, and look up records by kind and clip or read
 * a voice's current settings. The engine loop is followed through its voice, found from the first
 * record of either recording.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cameras/camera_controller.hpp"
#include "cameras/engine_sound.hpp"
#include "content/cabin_sounds.hpp"
#include "controls/game_input.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/kits/vehicle_audio.hpp"
#include "platform/kits/vehicle_controller.hpp"

namespace {

using platform::AudioRecord;
using Kind = platform::AudioRecord::Kind;
using Mode = game::CameraController::Mode;

// The drive scene with sound going to a null output the test reads.
class VehicleSound : public drive_testing::DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    // The cast holds because Use gives back the backend just passed in. Audio owns it; null_ only
    // observes it.
    null_ = &static_cast<platform::NullAudioBackend&>(platform::Audio::Use(std::make_unique<platform::NullAudioBackend>()));
    audio_system_ = std::make_unique<platform::AudioSystem>(engine);
    engine.AddSystem(audio_system_.get());
    Route("Satu", 1, "Dua", 2);
    LoadPlay();
  }
  void TearDown() override {
    // The engine holds only a raw pointer to the system, so it has to be taken out before the
    // fixture's member destroys it.
    engine.RemoveSystem(audio_system_.get());
    DriveScene::TearDown();
  }

  platform::VehicleAudio& vehicleAudio() { return *gm()->vehicleAudio.get(); }

  game::CameraController& camera() {
    return *engine.Find("CameraRig")->GetComponent<game::CameraController>();
  }

  // Returns copies, so a result stays a snapshot of its moment while later steps add more records.
  std::vector<AudioRecord> Records(Kind kind, std::string_view clip) const {
    std::vector<AudioRecord> found;
    for (const AudioRecord& r : null_->records()) {
      if (r.kind == kind && r.clip == clip) found.push_back(r);
    }
    return found;
  }

  // The voice that plays the engine loop (the first voice to play either recording).
  platform::VoiceId EngineVoice() const {
    for (const AudioRecord& r : null_->records()) {
      if (r.kind == Kind::kPlay && (r.clip == content::kEngineExteriorClip || r.clip == content::kEngineInteriorClip)) return r.voice;
    }
    // Zero means that no engine recording has been played yet.
    return 0;
  }

  // The clips started on the engine's voice, in order.
  std::vector<std::string> EnginePlays() const {
    std::vector<std::string> clips;
    // Only starts on this one voice are listed, so a swap that opened a second voice would be
    // missing here and fail the comparison.
    const platform::VoiceId voice = EngineVoice();
    for (const AudioRecord& r : null_->records()) {
      if (r.kind == Kind::kPlay && r.voice == voice) clips.push_back(r.clip);
    }
    return clips;
  }

  platform::NullAudioBackend* null_ = nullptr;
  std::unique_ptr<platform::AudioSystem> audio_system_;
};

TEST_F(VehicleSound, TheVehicleIsHeardFromTheCamera) {
  Step(5);
  const platform::Vec3 vehicle = gm()->player->transform().position();
  const platform::Vec3 ears = null_->listenerPosition();
  const platform::Vec3 eye = engine.Find("Main Camera")->transform().position();
  // The listener must sit within a centimetre of the camera, not merely somewhere near the
  // vehicle.
  EXPECT_LT(platform::math::Distance(ears, eye), 0.01f);
  // Its sounds fade out by 200 m: heard from the world's origin they would be all but silent.
  EXPECT_LT(platform::math::Distance(ears, vehicle), 30.0f);
}

TEST_F(VehicleSound, HornsPlayOnceAtEightTenths) {
  vehicleAudio().DoHorn();
  vehicleAudio().DoSpecial();
  const auto horn = Records(Kind::kOneShot, content::kHornClip);
  const auto special = Records(Kind::kOneShot, content::kSpecialHornClip);
  ASSERT_EQ(horn.size(), 1u) << "the drive's vehicle has its sound side";
  ASSERT_EQ(special.size(), 1u);
  EXPECT_FLOAT_EQ(horn[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(special[0].volume, 0.8f);
  EXPECT_TRUE(horn[0].spatial) << "heard from the vehicle";
}

TEST_F(VehicleSound, BrakePressStartsTheBrakeSoundAndReleaseStopsIt) {
  vehicleAudio().BrakeDown();
  // Holding the pedal for twenty frames must not start the sound again, hence exactly one record.
  Step(20);
  const auto started = Records(Kind::kPlay, content::kBrakeHissClip);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(Records(Kind::kStop, content::kBrakeHissClip).empty()) << "still held";

  vehicleAudio().BrakeUp();
  const auto stopped = Records(Kind::kStop, content::kBrakeHissClip);
  ASSERT_EQ(stopped.size(), 1u);
  // The stop must reach the very voice that the press started.
  EXPECT_EQ(stopped[0].voice, started[0].voice);
  EXPECT_TRUE(Records(Kind::kOneShot, content::kBrakeHissClip).empty()) << "the release only stops the sound";

  // The release's own hiss is a separate call, as the brake button makes it.
  vehicleAudio().DoBrake();
  const auto released = Records(Kind::kOneShot, content::kBrakeHissClip);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_FLOAT_EQ(released[0].volume, 0.8f);
}

TEST_F(VehicleSound, EnginePitchRisesWithEngineSpeed) {
  Step(10);
  const platform::VoiceId voice = EngineVoice();
  ASSERT_NE(voice, 0u) << "the engine loop plays from the start of the drive";
  const auto* vehicle = gm()->vehicleController.get();
  const float idle_rpm = vehicle->engineRpm();
  const float idle_pitch = null_->SettingsOf(voice).pitch;
  EXPECT_TRUE(null_->SettingsOf(voice).loop);
  // Pitch is the engine speed over the speed at which the loop was recorded: twice that speed
  // gives a pitch of 2.
  EXPECT_NEAR(idle_pitch, idle_rpm / content::kEngineRecordingRpm, 0.05f);

  game::GameInput::VehicleAccel(1.0f);
  float last_rpm = idle_rpm;
  float last_pitch = idle_pitch;
  for (int stretch = 0; stretch < 3; ++stretch) {
    // Each stretch compares only directions: if the revs rose over these forty frames the pitch
    // must have risen too, and if not, it must not have.
    Step(40);
    const float rpm = vehicle->engineRpm();
    const float pitch = null_->SettingsOf(voice).pitch;
    // The gearbox may shift down the revs; the pitch follows them either way.
    EXPECT_EQ(pitch > last_pitch, rpm > last_rpm) << "rpm " << last_rpm << " -> " << rpm << ", pitch " << last_pitch << " -> " << pitch;
    last_rpm = rpm;
    last_pitch = pitch;
  }
  // An engine stuck at idle would pass the loop, as neither value would rise, so a real gain in
  // both is asked for at the end.
  EXPECT_GT(last_rpm, idle_rpm + 300.0f);
  EXPECT_GT(last_pitch, idle_pitch + 0.2f);
}

TEST_F(VehicleSound, EngineRecordingSwapsWhenTheViewEntersOrLeavesTheDriversSeat) {
  Step(5);
  ASSERT_EQ(EnginePlays(), std::vector<std::string>{std::string(content::kEngineExteriorClip)}) << "the follow view hears the outside";
  struct Case {
    Mode mode;
    std::string_view heard;
  };
  // Driver to Cinematic straight away: the mode's number (3) equals the code the driver's view
  // left behind, so only the mapped codes tell them apart.
  const Case cases[] = {{Mode::Orbit, content::kEngineExteriorClip},     {Mode::Driver, content::kEngineInteriorClip},
                        {Mode::Cinematic, content::kEngineExteriorClip}, {Mode::Driver, content::kEngineInteriorClip},
                        {Mode::Follow, content::kEngineExteriorClip},    {Mode::Orbit, content::kEngineExteriorClip}};
  std::vector<std::string> expected = EnginePlays();
  for (const Case& c : cases) {
    camera().mode = c.mode;
    // Thirty frames give the swap time to happen, and would also show up a recording that is
    // needlessly started again.
    Step(30);
    // The list grows only when the recording changes. Orbit after the follow view adds nothing,
    // nor does the last Orbit, so the six modes end with five starts: exterior, interior,
    // exterior, interior, exterior.
    if (expected.back() != c.heard) expected.emplace_back(c.heard);
    EXPECT_EQ(EnginePlays(), expected) << "after mode " << static_cast<int>(c.mode);
    EXPECT_TRUE(null_->IsPlaying(EngineVoice())) << "the engine never falls silent";
  }
}

}  // namespace
