#include "platform/prefs/profile_store.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "platform/log/log.hpp"
#include "platform/prefs/memory_profile_backend.hpp"
#include "platform/prefs/sqlite_profile_backend.hpp"

namespace platform {
namespace {

bool Same(const ProfileValue& stored, std::int32_t value) {
  const auto* held = std::get_if<std::int32_t>(&stored);
  return held != nullptr && *held == value;
}

// Bitwise, so that a NaN equals itself and -0 differs from 0.
bool Same(const ProfileValue& stored, float value) {
  const auto* held = std::get_if<float>(&stored);
  return held != nullptr && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value);
}

bool Same(const ProfileValue& stored, std::string_view value) {
  const auto* held = std::get_if<std::string>(&stored);
  return held != nullptr && *held == value;
}

constexpr std::string_view kIntWanted = "a whole number";
constexpr std::string_view kFloatWanted = "a float";
constexpr std::string_view kTextWanted = "text";

// What a key holds, in the words of a warning.
std::string Described(const ProfileValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return fmt::format("the whole number {}", *integer);
  if (const auto* real = std::get_if<float>(&value)) {
    return std::isfinite(*real) ? fmt::format("the float {}", *real) : fmt::format("{}, not a finite number", *real);
  }
  if (const auto* wide = std::get_if<std::int64_t>(&value)) return fmt::format("{}, beyond the 32-bit range", *wide);
  return "text";
}

ProfileValue ToValue(std::int32_t value) { return ProfileValue(value); }
ProfileValue ToValue(float value) { return ProfileValue(value); }
ProfileValue ToValue(std::string_view value) { return ProfileValue(std::in_place_type<std::string>, value); }

}  // namespace

ProfileStore::ProfileStore(std::unique_ptr<ProfileBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<MemoryProfileBackend>()) {
  for (auto& entry : backend_->LoadAll()) {
    values_.insert_or_assign(std::move(entry.key), Slot{std::move(entry.value), true});
  }
}

ProfileStore::~ProfileStore() = default;

const ProfileValue* ProfileStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

bool ProfileStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void ProfileStore::WarnUnreadable(std::string_view key, const ProfileValue& value, std::string_view wanted,
                                  std::string_view instead) const {
  if (warned_.contains(key)) return;
  warned_.emplace(key);
  // A number of the wanted kind that is out of range already says what is wrong with it.
  const bool out_of_range = (std::holds_alternative<std::int64_t>(value) && wanted == kIntWanted) ||
                            (std::holds_alternative<float>(value) && wanted == kFloatWanted);
  Log::Warning("Profile key \"{}\" holds {}{}{}; reading it as {}", key, Described(value), out_of_range ? "" : ", not ",
               out_of_range ? "" : wanted, instead);
}

std::int32_t ProfileStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const ProfileValue* value = Find(key);
  if (value == nullptr) return fallback;
  if (const auto* held = std::get_if<std::int32_t>(value)) return *held;
  WarnUnreadable(key, *value, kIntWanted, fmt::format("{}", fallback));
  return fallback;
}

float ProfileStore::GetFloat(std::string_view key, float fallback) const {
  const ProfileValue* value = Find(key);
  if (value == nullptr) return fallback;
  const auto* held = std::get_if<float>(value);
  if (held != nullptr && std::isfinite(*held)) return *held;
  WarnUnreadable(key, *value, kFloatWanted, fmt::format("{}", fallback));
  return fallback;
}

std::string ProfileStore::GetString(std::string_view key, std::string_view fallback) const {
  const ProfileValue* value = Find(key);
  if (value == nullptr) return std::string(fallback);
  if (const auto* held = std::get_if<std::string>(value)) return *held;
  WarnUnreadable(key, *value, kTextWanted, fmt::format("\"{}\"", fallback));
  return std::string(fallback);
}

template <typename T>
void ProfileStore::Write(std::string_view key, const T& value) {
  // A key written anew may be reported again if it later holds something unreadable.
  if (const auto warned = warned_.find(key); warned != warned_.end()) warned_.erase(warned);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), Slot{ToValue(value), false});
    ++unsaved_;
  } else if (it->second.saved && Same(it->second.value, value)) {
    return;
  } else {
    it->second.value = ToValue(value);
    if (it->second.saved) ++unsaved_;
    it->second.saved = false;
  }
  StorePending();
}

void ProfileStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void ProfileStore::SetFloat(std::string_view key, float value) { Write(key, value); }

void ProfileStore::SetString(std::string_view key, std::string_view value) { Write(key, value); }

// Whether the backend takes changes now; one that could not (a read-only or full disk) is asked to
// try again first.
bool ProfileStore::Reachable() {
  ProfileAccess access = backend_->Access();
  if (access == ProfileAccess::ReadOnly) access = backend_->TryReadWrite();
  return access == ProfileAccess::ReadWrite || access == ProfileAccess::MemoryOnly;
}

// Hands the backend every value it does not hold yet, stopping at the first it refuses (which it
// logs). True when nothing is left unsaved.
bool ProfileStore::StorePending() {
  if (!Reachable()) {
    behind_ = behind_ || unsaved_ > 0;
    return false;
  }
  if (unsaved_ == 0) return true;
  for (auto& [key, slot] : values_) {
    if (slot.saved) continue;
    if (!backend_->Put(key, slot.value)) {
      behind_ = true;
      return false;
    }
    slot.saved = true;
    delete_failed_ = false;
    if (--unsaved_ == 0) break;
  }
  if (behind_) Log::Info("Profile store: every change is saved again");
  behind_ = false;
  return true;
}

// A delete the backend could not carry out keeps the key here too: what this run reads is what
// the next launch will find, instead of a key that is gone now and back after a restart.
void ProfileStore::DeleteKey(std::string_view key) {
  if (values_.find(key) == values_.end()) return;
  // Earlier writes go first; a write of this key among them is deleted just after.
  if (!StorePending() || !backend_->Remove(key)) {
    delete_failed_ = true;
    return;
  }
  values_.erase(values_.find(key));
  delete_failed_ = false;
  if (const auto warned = warned_.find(key); warned != warned_.end()) warned_.erase(warned);
}

// Unsaved writes need not be stored first: the delete takes them too.
void ProfileStore::DeleteAll() {
  if (!Reachable() || !backend_->RemoveAll()) {
    delete_failed_ = true;
    return;
  }
  values_.clear();
  warned_.clear();
  unsaved_ = 0;
  delete_failed_ = false;
  if (behind_) Log::Info("Profile store: every change is saved again");
  behind_ = false;
}

void ProfileStore::Checkpoint() {
  StorePending();
  if (backend_->Access() == ProfileAccess::ReadWrite) backend_->Checkpoint();
}

ProfileAccess ProfileStore::Saving() const {
  const ProfileAccess access = backend_->Access();
  if (access == ProfileAccess::ReadWrite && (unsaved_ > 0 || delete_failed_)) return ProfileAccess::ReadOnly;
  return access;
}

std::size_t ProfileStore::Size() const { return values_.size(); }

std::vector<std::pair<std::string, ProfileValue>> ProfileStore::Entries() const {
  std::vector<std::pair<std::string, ProfileValue>> entries;
  entries.reserve(values_.size());
  for (const auto& [key, slot] : values_) entries.emplace_back(key, slot.value);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

bool ProfileStore::IsPersistent() const { return backend_->IsPersistent(); }

std::unique_ptr<ProfileStore> OpenProfileStore(const std::filesystem::path& file) {
  if (auto backend = SqliteProfileBackend::Open(file)) return std::make_unique<ProfileStore>(std::move(backend));
  Log::Warning("Profile store: this run keeps the profile in memory only; nothing will be saved");
  return std::make_unique<ProfileStore>(std::make_unique<MemoryProfileBackend>(true));
}

std::filesystem::path DefaultProfilePath() {
  const std::filesystem::path profile = std::filesystem::path("bussim") / "profile.db";
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && std::filesystem::path(data_home).is_absolute()) return data_home / profile;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".local" / "share" / profile;
}

bool CreateDefaultProfileFolder() {
  const std::filesystem::path folder = DefaultProfilePath().parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("Profile store: cannot create the data folder {} ({})", folder.string(), error.message());
    return false;
  }
  return true;
}

}  // namespace platform
