#pragma once

namespace game {

/// Which side of the road traffic keeps to.
enum class LajurTraffic : int { LajurKiri = 0, LajurKanan = 1 };

/// Implemented by the drive controller (the component on the object tagged
/// "GameController") so that road content can read the lane side without
/// depending on the drive code.
class LaneSideSource {
 public:
  virtual ~LaneSideSource() = default;
  /// The lane side of the current drive.
  virtual LajurTraffic lajurTraffic() const = 0;
};

}  // namespace game
