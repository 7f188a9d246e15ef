#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/prefs/profile_backend.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// Keeps the profile in one SQLite table in WAL mode. Every write is its own transaction, committed
/// before the call returns; the journal is folded into the file only by Checkpoint(). One game at a
/// time writes a profile: the backend holds an exclusive lock on "<name>.lock" beside it.
class SqliteProfileBackend final : public ProfileBackend {
 public:
  /// Opens or creates the profile database `file` in an existing folder. A damaged file (or one
  /// carrying triggers or views, which never run) is moved aside as "<name>.corrupt-<UTC time>"
  /// and a fresh one created. The file is read in SQLite's defensive mode, its schema untrusted. A profile that another copy of
  /// the game holds, or that cannot be written now, is read without writing anything there, and
  /// Access() says which. Nothing (logged) if no profile can be read or made there.
  static std::unique_ptr<SqliteProfileBackend> Open(const std::filesystem::path& file);

  ~SqliteProfileBackend() override;
  SqliteProfileBackend(const SqliteProfileBackend&) = delete;
  SqliteProfileBackend& operator=(const SqliteProfileBackend&) = delete;

  /// Every row of the profile table (when not writing it: the rows read at opening).
  std::vector<ProfileEntry> LoadAll() override;
  /// Upserts one row and commits it; of failures in a row, only the first is logged.
  bool Put(std::string_view key, const ProfileValue& value) override;
  /// Deletes one row and commits it.
  bool Remove(std::string_view key) override;
  /// Deletes every row and commits it.
  bool RemoveAll() override;
  /// Copies the journal into the file and truncates the journal to zero bytes.
  bool Checkpoint() override;
  /// True: the values live in the file.
  bool IsPersistent() const override;
  /// ReadWrite; ReadOnly while the file cannot be written; InUse when another copy holds the lock.
  ProfileAccess Access() const override;
  /// From ReadOnly: takes the lock if it could not be taken before, and opens the file for writing
  /// again (quietly, when it still cannot be). InUse from then on if another copy took the lock.
  ProfileAccess TryReadWrite() override;

 private:
  SqliteProfileBackend(std::filesystem::path file, int lock);
  /// Takes over an open, checked connection and its prepared writes.
  void Connect(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* remove, sqlite3_stmt* remove_all);
  /// Steps a prepared write to its end and resets it; false (with `error` filled) if it failed.
  bool Run(sqlite3_stmt* statement, std::string& error);

  std::filesystem::path file_;
  int lock_;  // the lock file, flocked; -1 where it could not be made
  ProfileAccess access_ = ProfileAccess::ReadOnly;
  std::vector<ProfileEntry> snapshot_;  // what was read, while not writing
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* remove_all_ = nullptr;
  bool put_failing_ = false;  // the latest Put failed (and was logged)
};

}  // namespace platform
