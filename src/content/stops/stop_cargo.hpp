#pragma once

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

/// An empty pallet under `parent`: the load a truck or the pickup starts a drive with.
platform::GameObject* BuildEmptyPallet(platform::Engine& engine, platform::Transform& parent);
/// A pallet with a stack of crates under `parent` (variant 0..3 picks the stack): a cargo
/// stop's load, sized to fit the pickup's bed and the truck's box.
platform::GameObject* BuildCargoLoad(platform::Engine& engine, platform::Transform& parent, int variant);

}  // namespace content
