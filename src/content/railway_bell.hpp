#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The warning bell of a level crossing ("ka_bell"): one strike of an electric bell, made to
/// loop (two strikes a second), made once per engine and shared.
std::shared_ptr<const platform::AudioClip> RailwayBellClip(platform::Engine& engine);

/// The bell's samples at `rate` per second, peak 0.8: a bright strike whose partials ring out
/// before the loop comes round.
std::vector<float> RailwayBellSamples(int rate);

}  // namespace content
