/*
 * Pins down the exact text of the profile keys, because a value saved under one spelling is not
 * found under another. Body kit keys put the vehicle's number first, as in 12FrontBumper3, and
 * OfVehicle puts it last, as in Car12.
 */
#include "drive/profile_keys.hpp"

#include <gtest/gtest.h>

namespace {

using game::ProfileKeys;

// Covers 0, 10, 12 and 100, so padding, grouping or a dropped zero would show.
TEST(ProfileKeys, NumbersArePlainDecimal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {ProfileKeys::BodyKitPart(12, "FrontBumper", 3), "12FrontBumper3"},
      {ProfileKeys::FittedBodyKitPart(12, "FrontBumper"), "12FrontBumperID"},
      {ProfileKeys::OfVehicle("CamberFL", 12), "CamberFL12"},
      {ProfileKeys::OfVehicle("Car", 12), "Car12"},
      {ProfileKeys::OfVehicle("Livery", 12), "Livery12"},
      {ProfileKeys::OfVehicle("Gambar", 12), "Gambar12"},
      {ProfileKeys::BodyKitPart(0, "Rims", 0), "0Rims0"},
      {ProfileKeys::BodyKitPart(100, "SideSkirt", 10), "100SideSkirt10"},
      {ProfileKeys::OfVehicle("AirSus", 7), "AirSus7"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace
