#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The names of the cabin's clips; each clip carries its name.
inline constexpr std::string_view kIndicatorTickClip = "indicator_tick";
inline constexpr std::string_view kHornClip = "horn";
inline constexpr std::string_view kSpecialHornClip = "horn_special";
inline constexpr std::string_view kBrakeHissClip = "brake_hiss";
inline constexpr std::string_view kDoorClip = "door";
inline constexpr std::string_view kWiperClip = "wiper";  // a loop
inline constexpr std::string_view kWinchClip = "winch";  // a loop
/// The engine at 1000 rpm heard from the driver's seat and from outside; loops of the same
/// length and firing pattern, so one can take over from the other at the same playback time.
inline constexpr std::string_view kEngineInteriorClip = "engine_interior";
inline constexpr std::string_view kEngineExteriorClip = "engine_exterior";
/// The engine speed both engine recordings were made at: played at pitch rpm / this.
inline constexpr float kEngineRecordingRpm = 1000.0f;

/// Sample rate of every cabin clip.
inline constexpr int kCabinSoundRate = 44100;

/// Every cabin clip name, one-shots first.
std::span<const std::string_view> CabinClipNames();
/// Whether the clip of that name is made to loop without a seam.
bool CabinClipLoops(std::string_view name);

/// The synthesized cabin clip of that name (mono, kCabinSoundRate), made once per engine and
/// kept in its asset cache under that name (where the cabin's handlers find it); nullptr and one
/// warning naming it for a name that is not a cabin clip.
std::shared_ptr<const platform::AudioClip> CabinClip(platform::Engine& engine, std::string_view name);

/// The clip's samples in -1..1 (empty for an unknown name), for tools and tests.
std::vector<float> CabinSamples(std::string_view name);

}  // namespace content
