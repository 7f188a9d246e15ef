#pragma once

#include <filesystem>

namespace platform {

/// The game's assets folder: $BUS_ASSETS when set; else the installed share/bussim/assets or an
/// "assets" folder beside the executable's folder; else "assets" in the current directory; else
/// the source tree's.
std::filesystem::path AssetsFolder();

}  // namespace platform
