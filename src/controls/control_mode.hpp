#pragma once

namespace game {

/// How the driver steers: the on-screen wheel, the left and right buttons, or the device's tilt.
enum class ControlMode { Setir, Tombol, Tilt };

/// The control mode stored in the profile under "Setir": "Tombol" and "Tilt" name theirs,
/// every other value (the empty string of a fresh profile included) steers with the wheel.
ControlMode StoredControlMode();

}  // namespace game
