#pragma once

namespace game {

/// The side of the road traffic keeps to, held by the drive controller (`GameManager::lajurTraffic`)
/// and read wherever lanes have a direction: tile changes, the road graph, traffic, stops.
enum class LajurTraffic : int { LajurKiri = 0, LajurKanan = 1 };

}  // namespace game
