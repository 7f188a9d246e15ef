/*
 * Tries the possible places in turn on each call and returns the first that fits.
 */
#include "platform/files/assets_folder.hpp"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path AssetsFolder() {
  // An empty value counts as unset; a set one is returned without checking the folder.
  if (const char* configured = std::getenv("BUS_ASSETS"); configured && *configured) return configured;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // An executable at /opt/game/bin/run gives the prefix /opt/game.
    const std::filesystem::path prefix = exe.parent_path().parent_path();
    for (const auto& candidate : {prefix / "share" / "bussim" / "assets", prefix / "assets"}) {
      if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
  }
  if (std::filesystem::is_directory("assets", error)) return std::filesystem::current_path(error) / "assets";
  return BUS_SOURCE_ASSETS;
}

}  // namespace platform
