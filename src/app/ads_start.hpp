#pragma once

#include "app/options.hpp"
#include "platform/engine/engine.hpp"

namespace app {

/// The ads of a run, installed for its length: the house ad network with the settings of
/// assets/ads.json (offline with --ads-offline; with zero-length countdowns in headless,
/// autopilot and tour runs, so they never wait), drawn over the scenes, behind the scenes' ad
/// service. Uninstalled when it goes.
/// Whether the run's ads have zero-length countdowns: as its record says when it is a replay,
/// else in headless, autopilot and tour runs.
bool AdsInstant(const Options& options);

class AdsSession {
 public:
  AdsSession(platform::Engine& engine, const Options& options);
  ~AdsSession();
  AdsSession(const AdsSession&) = delete;
  AdsSession& operator=(const AdsSession&) = delete;
};

}  // namespace app
