#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/animation/animator_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

/// Which of the two kinds of walker a figure is: their idle states are named differently.
enum class FigureKind { Penumpang, Pejalan };

/// The animator set-up of a low-poly person: "idle" (or "idle1" for a pedestrian), "walk",
/// "sit" (held, for a seated passenger) and "run" (once, then back to idle).
std::shared_ptr<const platform::AnimatorController> FigureController(platform::Engine& engine, FigureKind kind);

/// A low-poly person under `parent`, feet at its origin, facing +z: hips, torso, head, arms and
/// two-part legs on an animated "Figur" child; `look` picks clothes and skin. The root carries
/// nothing else: the caller adds the walker and its follower.
platform::GameObject* BuildFigure(platform::Engine& engine, const std::string& name, platform::Transform& parent,
                                  FigureKind kind, std::uint32_t look);

}  // namespace content
