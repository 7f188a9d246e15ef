#pragma once

// The ears of the scene (on the camera): 3D sources are heard from its position and facing.

#include "platform/engine/behaviour.hpp"

namespace platform {

class AudioListener : public Behaviour {};

}  // namespace platform
