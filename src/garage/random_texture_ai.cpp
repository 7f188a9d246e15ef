/*
 * Draws one of 94 stock liveries as the object awakes and puts it on the material; with no
 * material set, nothing is drawn or loaded.
 */
#include "garage/random_texture_ai.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/math/random.hpp"
#include "platform/render/resources.hpp"

namespace game {

void RandomTextureAI::Awake() {
  if (!vehicleMaterial) return;
  const int number = platform::math::DefaultRandom().Range(0, 94);  // 0 to 93
  vehicleMaterial->SetMainTexture(platform::Resources::Of(engine()).LoadTexture("Livery/Livery-" + std::to_string(number)));
}

}  // namespace game
