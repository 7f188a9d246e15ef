#pragma once

namespace game {

/// The side of the road traffic keeps to.
enum class LajurTraffic { LajurKiri = 0, LajurKanan = 1 };

}  // namespace game
