#pragma once

namespace platform {

class Engine;
class Input;

/// Hands the engine the life events the input saw this frame (after the pointer feed, so that
/// controls hear of the touches that a focus loss lifted before the game hears of the loss).
void FeedAppEvents(Engine& engine, const Input& input);

}  // namespace platform
