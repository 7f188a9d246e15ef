/*
 * Joins numbers and names into profile keys without a separator; changing the order or spelling
 * would leave values already stored under the old keys unread.
 */
#include "drive/profile_keys.hpp"

namespace game {

std::string ProfileKeys::OfVehicle(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

std::string ProfileKeys::BodyKitPart(int n, std::string_view category, int p) {
  return std::to_string(n).append(category).append(std::to_string(p));
}

std::string ProfileKeys::FittedBodyKitPart(int n, std::string_view category) {
  return std::to_string(n).append(category).append("ID");
}

}  // namespace game
