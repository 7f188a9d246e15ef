#pragma once

// Limits on the JSON files of the assets folder, which players who mod the game edit: checked
// before the text is parsed, so a broken or hostile file is refused with a line naming it and the
// limit, and never costs memory or time without bound.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// The longest asset JSON text read, in bytes (the game's own are a few kilobytes).
inline constexpr std::size_t kLargestJsonBytes = 1024 * 1024;
/// The deepest nesting of arrays and objects read (the game's own go four deep).
inline constexpr int kDeepestJson = 32;

/// Whether `text` (of the file or source named `source`) is within the limits above; when it is
/// not, logs a warning naming `source` and the limit it passes.
bool JsonWithinLimits(std::string_view text, std::string_view source);

/// `text` parsed, without exceptions: a discarded value when it does not parse, and null (logged
/// as above) when it is past a limit.
nlohmann::json ParseJsonWithinLimits(std::string_view text, std::string_view source);

/// The text of the JSON file `file`, or nothing when it cannot be read or is past a limit (logged;
/// its size is checked before it is read).
std::optional<std::string> ReadJsonFile(const std::filesystem::path& file);

}  // namespace platform
