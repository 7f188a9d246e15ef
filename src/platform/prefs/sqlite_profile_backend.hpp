#pragma once

#include <filesystem>
#include <memory>

#include "platform/prefs/profile_backend.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// Keeps the profile in one SQLite table in WAL mode. Every write is its own transaction, committed
/// before the call returns; the journal is folded into the file only by Checkpoint().
class SqliteProfileBackend final : public ProfileBackend {
 public:
  /// Opens or creates the profile database `file` in an existing folder. A damaged file is moved
  /// aside as "<name>.corrupt-<UTC time>" and a fresh one created. Nothing (logged) if unusable.
  static std::unique_ptr<SqliteProfileBackend> Open(const std::filesystem::path& file);

  ~SqliteProfileBackend() override;
  SqliteProfileBackend(const SqliteProfileBackend&) = delete;
  SqliteProfileBackend& operator=(const SqliteProfileBackend&) = delete;

  /// Every row of the profile table.
  std::vector<ProfileEntry> LoadAll() override;
  /// Upserts one row and commits it.
  bool Put(std::string_view key, const ProfileValue& value) override;
  /// Deletes one row and commits it.
  bool Remove(std::string_view key) override;
  /// Deletes every row and commits it.
  bool RemoveAll() override;
  /// Copies the journal into the file and truncates the journal to zero bytes.
  bool Checkpoint() override;
  /// True: the values live in the file.
  bool IsPersistent() const override;

 private:
  SqliteProfileBackend(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* remove, sqlite3_stmt* remove_all);
  /// Steps a prepared write to its end and resets it; false (with `error` filled) if it failed.
  bool Run(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_;
  sqlite3_stmt* put_;
  sqlite3_stmt* remove_;
  sqlite3_stmt* remove_all_;
};

}  // namespace platform
