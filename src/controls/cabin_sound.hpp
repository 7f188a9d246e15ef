#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace game {

/// The cabin's own sounds by clip name ("indicator_tick", "door", "wiper", …): the clip the
/// scene's content keeps in the asset cache under that name. A missing one is said once in the
/// log and stays silent.
struct CabinSound {
  /// The clip of that name, or nullptr.
  static std::shared_ptr<const platform::AudioClip> Find(platform::Engine& engine, std::string_view name);
  /// Plays it once on the current interface-sound player's source.
  static void Play(platform::Engine& engine, std::string_view name);
};

}  // namespace game
