/*
 * Reads this process's memory use from the system: the current figure by parsing the status text,
 * the peak from getrusage.
 */
#include "app/resident_memory.hpp"

#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <string>

namespace app {

std::optional<long long> ResidentKilobytesIn(std::string_view status) {
  constexpr std::string_view kKey = "VmRSS:";
  // The key counts only at the start of a line; a match inside another line is passed over and the
  // search goes on.
  std::size_t at = status.find(kKey);
  while (at != std::string_view::npos && at != 0 && status[at - 1] != '\n') at = status.find(kKey, at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  at += kKey.size();
  while (at < status.size() && (status[at] == ' ' || status[at] == '\t')) ++at;
  long long kilobytes = 0;
  std::size_t digits = 0;
  // Fifteen digits fit a long long without overflow; a longer number fails the unit check below.
  // "VmRSS:  2048 kB" gives 2048, which ResidentMegabytes turns into 2.0.
  for (; at < status.size() && status[at] >= '0' && status[at] <= '9' && digits < 15; ++at, ++digits) {
    kilobytes = kilobytes * 10 + (status[at] - '0');
  }
  if (digits == 0 || status.substr(at, 3) != " kB") return std::nullopt;
  return kilobytes;
}

std::optional<double> ResidentMegabytes() {
  std::ifstream in("/proc/self/status");
  if (!in) return std::nullopt;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::optional<long long> kilobytes = ResidentKilobytesIn(text);
  if (!kilobytes) return std::nullopt;
  return static_cast<double>(*kilobytes) / 1024.0;
}

double PeakResidentMegabytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace app
