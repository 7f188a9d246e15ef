#include "app/run_report.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace app {

bool WriteRunReport(const std::filesystem::path& file, const platform::Engine& engine, const FrameStats& stats) {
  nlohmann::json scenes = nlohmann::json::array();
  for (const platform::Scene* scene : const_cast<platform::Engine&>(engine).scenes().loadedScenes()) {
    scenes.push_back(scene->name());
  }
  const nlohmann::json report = {
      {"frames", stats.frames()},
      {"mean_frame_ms", stats.meanMs()},
      {"max_frame_ms", stats.maxMs()},
      {"scenes", scenes},
      {"currency", platform::PlayerPrefs::GetInt("Currency")},
      {"log_errors", platform::Log::Count(platform::LogLevel::Error)},
  };
  std::ofstream out(file, std::ios::trunc);
  out << report.dump(2) << '\n';
  out.close();
  if (!out) {
    platform::Log::Error("Could not write the run report to {}", file.string());
    return false;
  }
  return true;
}

}  // namespace app
