/*
 * Owns the process's profile store and creates a memory one on first use if none was installed.
 */
#include "platform/prefs/player_prefs.hpp"

namespace platform {
namespace {

// The one process-wide profile store.
std::unique_ptr<ProfileStore> installed;

}  // namespace

void PlayerPrefs::Install(std::unique_ptr<ProfileStore> store) {
  // The previous store is destroyed here, ending references obtained from Current().
  installed = store ? std::move(store) : std::make_unique<ProfileStore>(nullptr);
}

ProfileStore& PlayerPrefs::InstallMemoryStore() {
  Install(nullptr);
  return *installed;
}

ProfileStore& PlayerPrefs::Current() {
  if (!installed) Install(nullptr);
  return *installed;
}

}  // namespace platform
