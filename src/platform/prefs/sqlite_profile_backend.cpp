#include "platform/prefs/sqlite_profile_backend.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log/log.hpp"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Values of the kind column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// `value` has no declared type, so every row keeps the storage class it was written with. Two
// copies of the game may both find the file empty: the table is made only if still missing, in
// one transaction, so the second finds it made instead of failing.
constexpr const char* kCreateTable =
    "BEGIN IMMEDIATE;"
    " CREATE TABLE IF NOT EXISTS profile ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID;"
    " COMMIT";
// Columns of a usable profile table as "name,is-primary-key" rows.
const std::vector<std::string> kColumns = {"key,1", "kind,0", "value,0"};

constexpr std::string_view kPut =
    "INSERT INTO profile (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view kRemove = "DELETE FROM profile WHERE key = ?1";
constexpr std::string_view kRemoveAll = "DELETE FROM profile";
constexpr std::string_view kSelectAll = "SELECT key, kind, value FROM profile";

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

enum class Verdict { Usable, Damaged, Unavailable };

struct Attempt {
  Verdict verdict = Verdict::Unavailable;
  std::string reason;
  int rc = SQLITE_ERROR;
  Database db;
  Statement put, remove, remove_all;
};

// A header whose schema format number no SQLite reads is damage too, though SQLite reports it as a
// plain error: left in place, the file could never be opened, and no progress would ever be saved.
bool IsDamage(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return true;
  return primary == SQLITE_ERROR && db != nullptr && std::string_view(sqlite3_errmsg(db)) == "unsupported file format";
}

Attempt Failed(Verdict verdict, std::string reason) {
  Attempt attempt;
  attempt.verdict = verdict;
  attempt.reason = std::move(reason);
  return attempt;
}

// A check passed (and no connection kept).
Attempt Passed() {
  Attempt attempt;
  attempt.verdict = Verdict::Usable;
  attempt.rc = SQLITE_OK;
  return attempt;
}

Attempt FailedWith(sqlite3* db, int rc) {
  Attempt attempt = Failed(IsDamage(db, rc) ? Verdict::Damaged : Verdict::Unavailable,
                           db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  attempt.rc = rc;
  return attempt;
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of ''.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

Statement Prepare(sqlite3* db, std::string_view sql, int& rc) {
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                          &statement, nullptr);
  return Statement(statement);
}

// Runs `sql` (with `parameter` bound to ?1 when given) and returns each row's columns joined by ','.
int Rows(sqlite3* db, std::string_view sql, std::vector<std::string>& rows,
         std::string_view parameter = {}) {
  int rc = SQLITE_OK;
  Statement statement = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  if (!parameter.empty()) BindText(statement.get(), 1, parameter);
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
      if (column > 0) row += ',';
      row += ColumnText(statement.get(), column);
    }
    rows.push_back(std::move(row));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A profile may come from another machine: nothing in its schema is trusted to run (no function
// a view, trigger or index would call that could do harm), and no statement may write the schema
// or the file's pages directly.
void Defend(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// Checks that `db` is sound and holds a usable profile table, or no table at all (`fresh`);
// reads only. Usable (with no connection) when it passes. The game never makes a trigger or a
// view: a file that carries one is set aside unread rather than let it run on a write. Other
// tables and indexes are left alone.
Attempt Inspect(sqlite3* db, bool& fresh) {
  std::vector<std::string> rows;
  int rc = SQLITE_OK;
  if ((rc = Rows(db, "PRAGMA quick_check", rows)) != SQLITE_OK) return FailedWith(db, rc);
  if (rows != std::vector<std::string>{"ok"}) {
    std::string finding = rows.empty() ? "the integrity check gave no answer" : rows.front();
    std::replace(finding.begin(), finding.end(), '\n', ' ');
    return Failed(Verdict::Damaged, finding);
  }

  rows.clear();
  if ((rc = Rows(db, "SELECT type, name FROM sqlite_schema", rows)) != SQLITE_OK) return FailedWith(db, rc);
  fresh = rows.empty();
  for (const std::string& row : rows) {
    if (row.starts_with("trigger,") || row.starts_with("view,")) {
      return Failed(Verdict::Damaged, "it holds triggers or views, which a profile never has");
    }
  }
  if (!fresh) {
    if (std::find(rows.begin(), rows.end(), "table,profile") == rows.end()) {
      return Failed(Verdict::Damaged, "it holds no profile table");
    }
    std::vector<std::string> columns;
    if ((rc = Rows(db, "SELECT name, pk FROM pragma_table_info(?1)", columns, "profile")) != SQLITE_OK) {
      return FailedWith(db, rc);
    }
    if (columns != kColumns) return Failed(Verdict::Damaged, "its profile table has other columns");
  }
  return Passed();
}

// Opens `file` for writing and makes sure it holds a usable profile table (creating it in an empty
// database); reads only, until the file has passed its checks.
Attempt TryOpen(const fs::path& file) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  Defend(raw);
  // Closing must not checkpoint into a file that may yet be moved aside as damaged.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, 200);
  if (sqlite3_db_readonly(raw, "main") == 1) return Failed(Verdict::Unavailable, "the file is read-only");

  bool fresh = false;
  if (Attempt check = Inspect(raw, fresh); check.verdict != Verdict::Usable) return check;

  // Switching the journal does not wait for another connection that is reading the file, as a
  // copy making the same fresh profile may be: try again for a moment.
  std::vector<std::string> rows;
  for (int tries = 0; (rc = Rows(raw, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK; ++tries) {
    if ((rc & 0xff) != SQLITE_BUSY || tries == 100) return FailedWith(raw, rc);
    rows.clear();
    usleep(2000);
  }
  if (rows != std::vector<std::string>{"wal"}) {
    return Failed(Verdict::Unavailable, "no write-ahead journal is possible here");
  }
  // NORMAL in WAL mode: a commit survives an app crash; a power cut may only lose the latest ones.
  // Checkpoints happen when the game asks, at scene loads, never in the middle of a drive.
  rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  if (fresh && (rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    Attempt failed = FailedWith(raw, rc);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
  }

  Attempt attempt;
  attempt.put = Prepare(raw, kPut, rc);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  attempt.remove = Prepare(raw, kRemove, rc);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  attempt.remove_all = Prepare(raw, kRemoveAll, rc);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  attempt.verdict = Verdict::Usable;
  attempt.rc = SQLITE_OK;
  attempt.db = std::move(db);
  return attempt;
}

// Reads every row of the profile table into `entries`; the first error code, or SQLITE_OK.
// The value of a row as it is stored. The game writes each kind in its own storage class, but
// another program may have written a row whose value does not match its kind column: the store
// then holds what is really there, and its readers report it and use their defaults.
ProfileValue ColumnValue(sqlite3_stmt* select) {
  switch (sqlite3_column_type(select, 2)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(select, 2);
      // A whole number under the float kind is a float written without a decimal point.
      if (sqlite3_column_int(select, 1) == kFloat) return ProfileValue(static_cast<float>(value));
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return ProfileValue(static_cast<std::int64_t>(value));
      }
      return ProfileValue(static_cast<std::int32_t>(value));
    }
    case SQLITE_FLOAT:
      return ProfileValue(static_cast<float>(sqlite3_column_double(select, 2)));
    case SQLITE_NULL:
      // SQLite keeps a NaN as NULL; under another kind NULL reads as empty text.
      if (sqlite3_column_int(select, 1) == kFloat) return ProfileValue(std::numeric_limits<float>::quiet_NaN());
      return ProfileValue(std::string());
    default:
      return ProfileValue(std::string(ColumnText(select, 2)));
  }
}

int ReadRows(sqlite3* db, std::vector<ProfileEntry>& entries) {
  int rc = SQLITE_OK;
  Statement select = Prepare(db, kSelectAll, rc);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    rc = SQLITE_OK;
    std::string key(ColumnText(select.get(), 0));
    entries.push_back({std::move(key), ColumnValue(select.get())});
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens `name` read-only with `flags`, checks it as TryOpen does and reads its rows.
Attempt ReadWithoutWriting(const std::string& name, int flags, std::vector<ProfileEntry>& entries) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | flags, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  Defend(raw);
  sqlite3_busy_timeout(raw, 200);
  bool fresh = false;
  if (Attempt check = Inspect(raw, fresh); check.verdict != Verdict::Usable || fresh) return check;
  if ((rc = ReadRows(raw, entries)) != SQLITE_OK) return FailedWith(raw, rc);
  return Passed();
}

// "file:" and the absolute path of `file`, escaped for an SQLite URI.
std::string FileUri(const fs::path& file) {
  std::error_code error;
  const std::string path = fs::absolute(file, error).string();
  std::string uri = "file:";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
}

// Reads the profile in `file` without writing anything there (empty for an empty file). Where
// SQLite cannot make the journal's index beside it (a read-only or full disk, no journal files),
// the file is read alone as it is: after a clean exit it holds every change.
Attempt ReadSnapshot(const fs::path& file, std::vector<ProfileEntry>& entries) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return Failed(Verdict::Unavailable, "there is no profile file");
  Attempt read = ReadWithoutWriting(file.string(), 0, entries);
  const int primary = read.rc & 0xff;
  if (read.verdict == Verdict::Usable ||
      (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR && primary != SQLITE_READONLY)) {
    return read;
  }
  entries.clear();
  read = ReadWithoutWriting(FileUri(file) + "?immutable=1", SQLITE_OPEN_URI, entries);
  const fs::path journal = WithSuffix(file, "-wal");
  if (read.verdict == Verdict::Usable && fs::exists(journal, error) && fs::file_size(journal, error) > 0) {
    Log::Warning("Profile store: the latest changes in {} cannot be read here; playing on the ones before them",
                 journal.string());
  }
  return read;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[24];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames a damaged database and its journal files to "<name>.corrupt-<UTC time>[-wal|-shm]".
// Returns the new name of the database file, or nothing if it could not be moved.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
  const fs::path stamped = WithSuffix(file, ".corrupt-" + UtcStamp());
  fs::path aside = stamped;
  for (int n = 2; fs::exists(aside, error) || fs::exists(WithSuffix(aside, "-wal"), error); ++n) {
    aside = WithSuffix(stamped, "-" + std::to_string(n));
  }
  fs::rename(file, aside, error);
  if (error) return {};
  for (std::string_view journal : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, journal);
    if (!fs::exists(from, error)) continue;
    fs::rename(from, WithSuffix(aside, journal), error);
    // A journal left behind would be replayed into the fresh database.
    if (error && !fs::remove(from, error)) return {};
  }
  error.clear();
  return aside;
}

enum class LockState { Held, InUse, Unavailable };

struct ProfileLock {
  int fd = -1;
  LockState state = LockState::Unavailable;
};

// The lock that lets one game at a time write a profile: an exclusive flock on "<file>.lock",
// which the system lets go of when the process ends, however it ends. It is never moved aside with
// a damaged profile, so it guards the fresh one as well. Where it can be neither made nor opened
// (a read-only or full disk) nobody holds it: Unavailable.
ProfileLock TakeLock(const fs::path& file) {
  const fs::path name = WithSuffix(file, ".lock");
  int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {fd, LockState::Held};
  const bool held_elsewhere = errno == EWOULDBLOCK;
  close(fd);
  return {-1, held_elsewhere ? LockState::InUse : LockState::Unavailable};
}

struct Journals {
  bool wal = false;
  bool shm = false;
};

Journals JournalsOf(const fs::path& file) {
  std::error_code error;
  return {fs::exists(WithSuffix(file, "-wal"), error), fs::exists(WithSuffix(file, "-shm"), error)};
}

// Takes away the journal files a failed open made beside `file` (on a full disk SQLite can create
// them but not fill them). The index is rebuilt from the journal, and an empty journal holds
// nothing; no other copy uses them, as this one holds the lock (or nobody can).
void RemoveMadeJournals(const fs::path& file, Journals before) {
  std::error_code error;
  const fs::path wal = WithSuffix(file, "-wal");
  if (!before.shm) fs::remove(WithSuffix(file, "-shm"), error);
  if (!before.wal && fs::exists(wal, error) && fs::file_size(wal, error) == 0) fs::remove(wal, error);
}

// TryOpen, leaving no journal files of its own behind when it fails.
Attempt OpenForWriting(const fs::path& file) {
  const Journals before = JournalsOf(file);
  Attempt attempt = TryOpen(file);
  if (attempt.verdict != Verdict::Usable) {
    attempt.db.reset();
    RemoveMadeJournals(file, before);
  }
  return attempt;
}

void LogInUse(const fs::path& file) {
  Log::Warning(
      "Profile store: {} is open in another copy of the game; this copy plays on the saved progress and saves nothing",
      file.string());
}

}  // namespace

std::unique_ptr<SqliteProfileBackend> SqliteProfileBackend::Open(const fs::path& file) {
  std::error_code error;
  // The folder is the caller's to make: a mistyped path must not grow folders of its own.
  const ProfileLock lock = TakeLock(file);
  std::unique_ptr<SqliteProfileBackend> backend(new SqliteProfileBackend(file, lock.fd));
  if (lock.state == LockState::InUse) {
    // The other copy writes the file; this one only reads it, never moving or writing anything.
    if (ReadSnapshot(file, backend->snapshot_).verdict != Verdict::Usable) backend->snapshot_.clear();
    backend->access_ = ProfileAccess::InUse;
    LogInUse(file);
    return backend;
  }

  Attempt attempt = OpenForWriting(file);
  if (attempt.verdict == Verdict::Damaged) {
    const fs::path aside = MoveAside(file, error);
    if (aside.empty()) {
      Log::Error("Profile store: {} is damaged ({}) and cannot be moved aside ({})", file.string(),
                 attempt.reason, error.message());
      return nullptr;
    }
    Log::Error("Profile store: {} is damaged ({}); moved it to {} and started a fresh profile",
               file.string(), attempt.reason, aside.filename().string());
    attempt = OpenForWriting(file);
  }
  if (attempt.verdict == Verdict::Usable) {
    backend->Connect(attempt.db.release(), attempt.put.release(), attempt.remove.release(),
                     attempt.remove_all.release());
    Log::Info("Profile store: using {}", file.string());
    return backend;
  }
  // A read-only or full disk: the progress on it is still the player's to play on.
  const Journals before = JournalsOf(file);
  const bool read =
      attempt.verdict == Verdict::Unavailable && ReadSnapshot(file, backend->snapshot_).verdict == Verdict::Usable;
  RemoveMadeJournals(file, before);
  if (read) {
    Log::Error(
        "Profile store: cannot write {} ({}); playing on its saved progress, and saving again once the disk takes it",
        file.string(), attempt.reason);
    return backend;
  }
  Log::Error("Profile store: cannot open {} ({})", file.string(), attempt.reason);
  return nullptr;
}

SqliteProfileBackend::SqliteProfileBackend(fs::path file, int lock) : file_(std::move(file)), lock_(lock) {}

void SqliteProfileBackend::Connect(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* remove, sqlite3_stmt* remove_all) {
  db_ = db;
  put_ = put;
  remove_ = remove;
  remove_all_ = remove_all;
  access_ = ProfileAccess::ReadWrite;
  snapshot_.clear();
}

SqliteProfileBackend::~SqliteProfileBackend() {
  sqlite3_finalize(put_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(remove_all_);
  sqlite3_close_v2(db_);
  // Only now, with the file closed, may another copy take the profile.
  if (lock_ >= 0) close(lock_);
}

ProfileAccess SqliteProfileBackend::Access() const { return access_; }

ProfileAccess SqliteProfileBackend::TryReadWrite() {
  if (access_ != ProfileAccess::ReadOnly) return access_;
  if (lock_ < 0) {
    const ProfileLock lock = TakeLock(file_);
    if (lock.state == LockState::InUse) {
      // Another copy started meanwhile and writes the profile: what this one held back must never
      // overwrite it.
      access_ = ProfileAccess::InUse;
      LogInUse(file_);
      return access_;
    }
    lock_ = lock.fd;
  }
  Attempt attempt = OpenForWriting(file_);
  if (attempt.verdict != Verdict::Usable) return access_;
  Connect(attempt.db.release(), attempt.put.release(), attempt.remove.release(), attempt.remove_all.release());
  Log::Info("Profile store: {} can be written again", file_.string());
  return access_;
}

std::vector<ProfileEntry> SqliteProfileBackend::LoadAll() {
  if (db_ == nullptr) return snapshot_;
  std::vector<ProfileEntry> entries;
  if (ReadRows(db_, entries) != SQLITE_OK) {
    Log::Error("Profile store: could not read the profile ({})", sqlite3_errmsg(db_));
  }
  return entries;
}

bool SqliteProfileBackend::Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool SqliteProfileBackend::Put(std::string_view key, const ProfileValue& value) {
  if (db_ == nullptr) return false;
  BindText(put_, 1, key);
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(put_, 2, kInt);
    sqlite3_bind_int(put_, 3, *integer);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(put_, 2, kFloat);
    sqlite3_bind_double(put_, 3, *real);
  } else {
    sqlite3_bind_int(put_, 2, kString);
    BindText(put_, 3, std::get<std::string>(value));
  }
  std::string error;
  if (Run(put_, error)) {
    put_failing_ = false;
    return true;
  }
  // The store tries again at every change while the disk refuses: only the first refusal is news.
  if (!put_failing_) {
    Log::Error("Profile store: could not save \"{}\" ({}); changes hold for this run until they can be saved",
               key, error);
  }
  put_failing_ = true;
  return false;
}

bool SqliteProfileBackend::Remove(std::string_view key) {
  if (db_ == nullptr) return false;
  BindText(remove_, 1, key);
  std::string error;
  if (Run(remove_, error)) return true;
  Log::Error("Profile store: could not delete \"{}\" ({}); it keeps its value", key, error);
  return false;
}

bool SqliteProfileBackend::RemoveAll() {
  if (db_ == nullptr) return false;
  std::string error;
  if (Run(remove_all_, error)) return true;
  Log::Error("Profile store: could not delete the profile ({}); every key keeps its value", error);
  return false;
}

bool SqliteProfileBackend::Checkpoint() {
  if (db_ == nullptr) return true;  // nothing written, nothing to fold
  // TRUNCATE: this is the file's only connection, so it never waits, and it leaves an empty journal.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error("Profile store: checkpoint failed ({})", sqlite3_errmsg(db_));
  return false;
}

bool SqliteProfileBackend::IsPersistent() const { return true; }

}  // namespace platform
