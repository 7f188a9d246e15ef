// A profile file from elsewhere, opened as the game opens its profile: damaged ones are moved
// aside, and what opens is read key by key.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_support.hpp"
#include "platform/prefs/profile_store.hpp"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    // In memory where the system has it: each run writes and syncs a file.
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto made = base / ("bus-fuzz-profile-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // Made before the clean-up is registered, so that the clean-up runs while the path still lives.
  Folder();
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = Folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  const std::filesystem::path file = folder / "profile.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto store = platform::OpenProfileStore(file);
  if (!store) return 0;
  for (const auto& [key, value] : store->Entries()) {
    store->GetInt(key);
    store->GetFloat(key);
    store->GetString(key);
  }
  store->SetInt("Currency", 5000);
  store->Checkpoint();
  return 0;
}
