#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

/// The process-wide log: three levels, printed to stderr from a threshold,
/// and copied to every attached sink (tests read what was logged through one).
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  /// Writes one line at the given level.
  static void Write(LogLevel level, std::string_view text);

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  /// Lines below this level are not printed to stderr (sinks still get them).
  static void SetPrintLevel(LogLevel level);
  /// Parses "info", "warning" or "error".
  static bool ParseLevel(std::string_view name, LogLevel& level);

  /// Attaches a sink; the returned id detaches it.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  /// Lines written at each level since the process started.
  static std::size_t Count(LogLevel level);
};

/// Records every log line while it lives; tests assert on what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  /// Lines of that level whose text equals `text`.
  std::size_t Count(LogLevel level, std::string_view text) const;
  /// Lines of that level.
  std::size_t Count(LogLevel level) const;
  /// Whether any line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sink_id_;
};

}  // namespace platform
