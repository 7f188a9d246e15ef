#pragma once

// What every fuzz target shares: the bytes as text, and a log that prints only errors (the sinks
// and the counts still see every line), so that libFuzzer's own lines are not buried.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log/log.hpp"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() { platform::Log::SetPrintLevel(platform::LogLevel::Error); }

}  // namespace fuzz
