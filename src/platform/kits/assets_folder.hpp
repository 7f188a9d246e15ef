#pragma once

#include <filesystem>

namespace platform {

/// The game's assets folder: $BUS_ASSETS when set, else an "assets" folder beside the
/// executable's folder, else "assets" in the current directory (which may not exist).
std::filesystem::path AssetsFolder();

}  // namespace platform
