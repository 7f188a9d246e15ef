#pragma once

#include "platform/engine/behaviour.hpp"

namespace game {

/// Sets the file and folder picker up for music: a "Music" filter for ".mp3" (with all files),
/// the usual excluded extensions and the device's Music folder as a quick link.
class BrowserMP3 : public platform::Behaviour {
 public:
  void Awake() override;
};

/// The same for video files, with the Movies folder as a quick link. Nothing plays video.
class BrowserVideo : public platform::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
