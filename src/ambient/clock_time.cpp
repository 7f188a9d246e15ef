#include "ambient/clock_time.hpp"

#include "ambient/day_night_cycle.hpp"

namespace game {
namespace {

std::optional<int> Digits(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::pair<int, int>> ParseClockTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto hours = Digits(text.substr(0, colon)), minutes = Digits(text.substr(colon + 1));
  if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
  return std::pair{*hours, *minutes};
}

void SetClockTime(int hours, int minutes) {
  // The clock counts 30 steps to the hour.
  DayNightCycle::setTime(hours, minutes / 2);
}

}  // namespace game
