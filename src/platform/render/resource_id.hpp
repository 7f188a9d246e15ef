#pragma once

#include <cstdint>

namespace platform {

/// A number never handed out before in this process, for textures and meshes.
std::uint64_t NextResourceId();

}  // namespace platform
