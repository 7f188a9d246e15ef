/*
 * Hands out the current time from a replaceable source, falling back to the system clock when none
 * is set.
 */
#include "platform/services/wall_clock.hpp"

#include <ctime>

namespace platform {
namespace {

WallClock::Source& Override() {
  static WallClock::Source source;
  return source;
}

WallTime DeviceTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // 01:02:03 local time gives 3600 + 120 + 3 = 3723.
  return {static_cast<std::int64_t>(now), local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

}  // namespace

WallTime WallClock::Now() { return Override() ? Override()() : DeviceTime(); }

void WallClock::Set(Source source) { Override() = std::move(source); }

}  // namespace platform
