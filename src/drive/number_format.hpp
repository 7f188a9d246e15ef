#pragma once

#include <string>

namespace game {

/// Money as the displays show it: thousands separated by ",", no decimals ("N0"): 12,500; -1,200.
std::string FormatN0(long long value);

}  // namespace game
