#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/render/material.hpp"

namespace game {

/// On a traffic car template: when the car is made, paints `vehicleMaterial` with a stock livery
/// drawn at random. Every car sharing the material changes with it.
class RandomTextureAI : public platform::Behaviour {
 public:
  std::shared_ptr<platform::Material> vehicleMaterial;

  void Awake() override;
};

}  // namespace game
