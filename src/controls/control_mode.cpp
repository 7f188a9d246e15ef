/*
 * Reads the control mode from the saved preferences; any text but the two tested names means
 * Setir.
 */
#include "controls/control_mode.hpp"

#include <string>

#include "platform/prefs/player_prefs.hpp"

namespace game {

ControlMode StoredControlMode() {
  const std::string mode = platform::PlayerPrefs::GetString("Setir");
  if (mode == "Tombol") return ControlMode::Tombol;
  if (mode == "Tilt") return ControlMode::Tilt;
  return ControlMode::Setir;
}

}  // namespace game
