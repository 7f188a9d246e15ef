#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The keyboard, mouse and gamepad bindings of the drive, as text for the terminal, from the
/// input bindings JSON (every axis and button that carries a "help" text, in file order).
/// Nothing when the text is not valid bindings JSON.
std::optional<std::string> ControlsHelpText(std::string_view bindingsJson);

/// The same from a file; nothing (and one log line) when it cannot be read.
std::optional<std::string> ControlsHelpFile(const std::filesystem::path& bindingsFile);

}  // namespace game
