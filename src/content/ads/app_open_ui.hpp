#pragma once

#include "platform/engine/engine.hpp"

namespace content {

/// The launch's splash: a full-screen image with the game's name over the menu, on the object
/// that carries the app-open ad (AppOpenShow) and outlives scene changes.
void BuildAppOpenSplash(platform::Engine& engine, const char* productName);

}  // namespace content
