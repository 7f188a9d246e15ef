#pragma once

#include <optional>
#include <string_view>

namespace app {

/// The resident set size in kilobytes from the text of /proc/self/status (its "VmRSS:" line).
std::optional<long long> ResidentKilobytesIn(std::string_view status);

/// This process's resident memory in megabytes now; nothing where the system does not say.
std::optional<double> ResidentMegabytes();

/// The most resident memory this process has held at once, in megabytes (0 where unknown).
double PeakResidentMegabytes();

}  // namespace app
