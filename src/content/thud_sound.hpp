#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The synthesized thud of the vehicle hitting something solid ("Thud"), made once per engine and shared.
std::shared_ptr<const platform::AudioClip> ThudClip(platform::Engine& engine);

/// The thud's samples at `rate` per second, peak 0.9: a low knock falling into a short boom.
std::vector<float> ThudSamples(int rate);

}  // namespace content
