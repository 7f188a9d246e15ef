#pragma once

#include "platform/engine/engine.hpp"

namespace game {
class MP3Manager;
}

namespace content {

/// The in-game folder browser for the music player, used where the desktop has no dialog of
/// its own: the folders and ".mp3" files of one folder a page at a time, up, quick links, and
/// "Use this folder". Keys, pad and mouse all work it. Returns what opens it.
std::function<void()> BuildMusicBrowser(platform::Engine& engine, platform::GameObject* canvas, game::MP3Manager& player);

}  // namespace content
