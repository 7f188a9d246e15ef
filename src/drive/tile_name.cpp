/*
 * Converts between tile numbers and scene names, using one prefix for both building and parsing.
 */
#include "drive/tile_name.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace game {
namespace {

constexpr std::string_view kPrefix = "Terrain ";

}  // namespace

std::string TileName::Of(long long n) { return std::string(kPrefix) + std::to_string(n); }

std::string TileName::DataObject(std::string_view sceneName) { return std::string(sceneName) + " Data"; }

std::optional<int> TileName::Number(std::string_view sceneName) {
  if (!sceneName.starts_with(kPrefix)) return std::nullopt;
  std::string_view digits = sceneName.substr(kPrefix.size());
  // from_chars takes a minus sign but rejects a plus, so the plus is removed beforehand.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole rest must be a number: "Terrain 3 Data" stops early and a value too large for int
  // sets the error, so both give nothing.
  if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

// A tile includes its upper edge: 2000 gives 1 and 2000.5 gives 2. An x of -500 gives -0, which
// OfNumber prints as 0.
double TileName::FirstTile(float x) { return std::ceil(static_cast<double>(x) / kTileLength); }

std::string TileName::OfNumber(double n) {
  // Integral values print without a fraction; "-0" reads as "0" as a plain number would.
  if (n == 0.0) n = 0.0;
  return std::string(kPrefix) + fmt::format("{:.0f}", n);
}

}  // namespace game
