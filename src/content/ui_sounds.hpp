#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The synthesized interface sounds, made once per engine and shared: "Click", "Beep", "EngineStart".
std::shared_ptr<const platform::AudioClip> ClickClip(platform::Engine& engine);
std::shared_ptr<const platform::AudioClip> BeepClip(platform::Engine& engine);
std::shared_ptr<const platform::AudioClip> EngineStartClip(platform::Engine& engine);

}  // namespace content
