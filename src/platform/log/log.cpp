/*
 * Sends each line through Write, which counts it, prints it if its level reaches the threshold,
 * and then passes it to the attached sinks. All of this shares one process-wide state. LogCapture
 * is such a sink, attached for exactly as long as the object lives.
 */
#include "platform/log/log.hpp"

#include <array>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

struct LogState {
  LogLevel print_level = LogLevel::Info;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int next_sink_id = 1;
  std::array<std::size_t, 3> counts{};
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Counted before the threshold, so unprinted lines count too. The level's value is the index, so
  // a fourth level needs a larger array.
  ++state.counts[static_cast<std::size_t>(level)];
  if (level >= state.print_level) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (state.sinks.empty()) return;
  const LogEntry entry{level, std::string(text)};
  // A sink may detach itself while it runs, so walk a copy.
  const auto sinks = state.sinks;
  // Because of the copy, a sink detached by an earlier one during this walk still receives this
  // entry.
  for (const auto& [id, sink] : sinks) sink(entry);
}

void Log::SetPrintLevel(LogLevel level) { State().print_level = level; }

bool Log::ParseLevel(std::string_view name, LogLevel& level) {
  if (name == "info") level = LogLevel::Info;
  else if (name == "warning") level = LogLevel::Warning;
  else if (name == "error") level = LogLevel::Error;
  else return false;
  return true;
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids are not reused after removal, so an old id cannot detach a newer sink.
  const int id = state.next_sink_id++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

std::size_t Log::Count(LogLevel level) { return State().counts[static_cast<std::size_t>(level)]; }

LogCapture::LogCapture()
    : sink_id_(Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) {}

// The sink holds a pointer to this object and must not outlive it.
LogCapture::~LogCapture() { Log::RemoveSink(sink_id_); }

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += (e.level == level && e.text == text);
  return n;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += (e.level == level);
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& e : entries_) {
    if (e.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
