#pragma once

#include <utility>

namespace app {

/// Routes in one round of a tour: every ordered pair of the eight cities.
inline constexpr long kTourRoutesPerRound = 8 * 7;

/// The slots (origin, destination) of drive `index` (0 = the first) of a tour: Satu to Dua, Satu to
/// Tiga, … Satu to Delapan, Dua to Satu, Dua to Tiga, … Delapan to Tujuh, then round again.
constexpr std::pair<int, int> TourRoute(long index) {
  const long at = index % kTourRoutesPerRound;
  const int origin = static_cast<int>(at / 7) + 1;
  const int other = static_cast<int>(at % 7) + 1;  // 1 … 7 over the cities but the origin
  return {origin, other < origin ? other : other + 1};
}

/// The round (1 = the first) that drive `index` belongs to.
constexpr long TourRound(long index) { return index / kTourRoutesPerRound + 1; }

}  // namespace app
