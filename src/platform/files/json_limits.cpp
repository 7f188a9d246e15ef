/*
 * Guards JSON parsing with two cheap checks, size first and then nesting, so the scan in Depth
 * runs over a bounded text. ReadJsonFile and ParseJsonWithinLimits both go through
 * JsonWithinLimits, which logs the reason for a refusal.
 */
#include "platform/files/json_limits.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/log.hpp"

namespace platform {
namespace {

// The deepest nesting in `text`, counting brackets outside strings; stops counting past `limit`.
int Depth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 32, the 33rd open bracket sets deepest to 33 and ends the scan, so the
      // result exceeds the limit by one at most.
      if (++depth > deepest && (deepest = depth) > limit) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth test above keeps stray closing brackets from taking the count below zero.
      --depth;
    }
  }
  return deepest;
}

void LogTooLarge(std::string_view source, std::uintmax_t bytes) {
  Log::Warning("{} is refused: it holds {} bytes, more than the {} an asset JSON file may hold", source, bytes,
               kLargestJsonBytes);
}

}  // namespace

bool JsonWithinLimits(std::string_view text, std::string_view source) {
  if (text.size() > kLargestJsonBytes) {
    LogTooLarge(source, text.size());
    return false;
  }
  if (Depth(text, kDeepestJson) > kDeepestJson) {
    Log::Warning("{} is refused: it nests arrays and objects more than {} deep", source, kDeepestJson);
    return false;
  }
  return true;
}

nlohmann::json ParseJsonWithinLimits(std::string_view text, std::string_view source) {
  return JsonWithinLimits(text, source) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
}

std::optional<std::string> ReadJsonFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  if (size > kLargestJsonBytes) {
    LogTooLarge(file.string(), size);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string read = std::move(text).str();
  // Checks the text actually read, since the file may have grown after its size was taken.
  if (!JsonWithinLimits(read, file.string())) return std::nullopt;
  return read;
}

}  // namespace platform
