#pragma once

#include <string>
#include <string_view>

namespace game {

/// Spells the profile keys that carry a vehicle number n (and a part index p): numbers in plain
/// decimal, e.g. "Car12", "CamberFL12", "12FrontBumper3", "12FrontBumperID".
class ProfileKeys {
 public:
  /// `prefix` followed by vehicle n: "Car", "CamberFL", "AirSus", "Livery", "Gambar" + n.
  static std::string OfVehicle(std::string_view prefix, int n);
  /// Ownership of part p of a body-kit category ("FrontBumper", "Rims", …) for vehicle n.
  static std::string BodyKitPart(int n, std::string_view category, int p);
  /// The part fitted in a body-kit category for vehicle n: n + category + "ID".
  static std::string FittedBodyKitPart(int n, std::string_view category);
};

}  // namespace game
