#include "platform/prefs/sqlite_profile_backend.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "platform/log/log.hpp"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Values of the kind column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// `value` has no declared type, so every row keeps the storage class it was written with.
constexpr std::string_view kCreateTable =
    "CREATE TABLE profile ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID";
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
  Database db;
  Statement put, remove, remove_all;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Attempt Failed(Verdict verdict, std::string reason) {
  Attempt attempt;
  attempt.verdict = verdict;
  attempt.reason = std::move(reason);
  return attempt;
}

Attempt FailedWith(sqlite3* db, int rc) {
  return Failed(IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable,
                db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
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

// Opens `file` and makes sure it holds a usable profile table (creating it in an empty database);
// reads only, until the file has passed its checks.
Attempt TryOpen(const fs::path& file) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  // Closing must not checkpoint into a file that may yet be moved aside as damaged.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, 200);
  if (sqlite3_db_readonly(raw, "main") == 1) return Failed(Verdict::Unavailable, "the file is read-only");

  std::vector<std::string> rows;
  if ((rc = Rows(raw, "PRAGMA quick_check", rows)) != SQLITE_OK) return FailedWith(raw, rc);
  if (rows != std::vector<std::string>{"ok"}) {
    std::string finding = rows.empty() ? "the integrity check gave no answer" : rows.front();
    std::replace(finding.begin(), finding.end(), '\n', ' ');
    return Failed(Verdict::Damaged, finding);
  }

  rows.clear();
  if ((rc = Rows(raw, "SELECT type, name FROM sqlite_schema", rows)) != SQLITE_OK) return FailedWith(raw, rc);
  const bool fresh = rows.empty();
  if (!fresh) {
    if (std::find(rows.begin(), rows.end(), "table,profile") == rows.end()) {
      return Failed(Verdict::Damaged, "it holds no profile table");
    }
    std::vector<std::string> columns;
    if ((rc = Rows(raw, "SELECT name, pk FROM pragma_table_info(?1)", columns, "profile")) != SQLITE_OK) {
      return FailedWith(raw, rc);
    }
    if (columns != kColumns) return Failed(Verdict::Damaged, "its profile table has other columns");
  }

  rows.clear();
  if ((rc = Rows(raw, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) return FailedWith(raw, rc);
  if (rows != std::vector<std::string>{"wal"}) {
    return Failed(Verdict::Unavailable, "no write-ahead journal is possible here");
  }
  // NORMAL in WAL mode: a commit survives an app crash; a power cut may only lose the latest ones.
  // Checkpoints happen when the game asks, at scene loads, never in the middle of a drive.
  rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailedWith(raw, rc);
  if (fresh) {
    Statement create = Prepare(raw, kCreateTable, rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(create.get());
    if (rc != SQLITE_DONE) return FailedWith(raw, rc);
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
  attempt.db = std::move(db);
  return attempt;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[24];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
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

}  // namespace

std::unique_ptr<SqliteProfileBackend> SqliteProfileBackend::Open(const fs::path& file) {
  std::error_code error;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), error);
    if (error) {
      Log::Error("Profile store: cannot open {} ({})", file.string(), error.message());
      return nullptr;
    }
  }
  Attempt attempt = TryOpen(file);
  if (attempt.verdict == Verdict::Damaged) {
    attempt.db.reset();
    const fs::path aside = MoveAside(file, error);
    if (aside.empty()) {
      Log::Error("Profile store: {} is damaged ({}) and cannot be moved aside ({})", file.string(),
                 attempt.reason, error.message());
      return nullptr;
    }
    Log::Error("Profile store: {} is damaged ({}); moved it to {} and started a fresh profile",
               file.string(), attempt.reason, aside.filename().string());
    attempt = TryOpen(file);
  }
  if (attempt.verdict != Verdict::Usable) {
    Log::Error("Profile store: cannot open {} ({})", file.string(), attempt.reason);
    return nullptr;
  }
  Log::Info("Profile store: using {}", file.string());
  return std::unique_ptr<SqliteProfileBackend>(new SqliteProfileBackend(
      attempt.db.release(), attempt.put.release(), attempt.remove.release(), attempt.remove_all.release()));
}

SqliteProfileBackend::SqliteProfileBackend(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* remove,
                                           sqlite3_stmt* remove_all)
    : db_(db), put_(put), remove_(remove), remove_all_(remove_all) {}

SqliteProfileBackend::~SqliteProfileBackend() {
  sqlite3_finalize(put_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(remove_all_);
  sqlite3_close_v2(db_);
}

namespace {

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

}  // namespace

std::vector<ProfileEntry> SqliteProfileBackend::LoadAll() {
  std::vector<ProfileEntry> entries;
  int rc = SQLITE_OK;
  Statement select = Prepare(db_, kSelectAll, rc);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    rc = SQLITE_OK;
    std::string key(ColumnText(select.get(), 0));
    entries.push_back({std::move(key), ColumnValue(select.get())});
  }
  if (rc != SQLITE_DONE) Log::Error("Profile store: could not read the profile ({})", sqlite3_errmsg(db_));
  return entries;
}

bool SqliteProfileBackend::Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool SqliteProfileBackend::Put(std::string_view key, const ProfileValue& value) {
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
  if (Run(put_, error)) return true;
  Log::Error("Profile store: could not save \"{}\" ({}); the value holds for this run only", key, error);
  return false;
}

bool SqliteProfileBackend::Remove(std::string_view key) {
  BindText(remove_, 1, key);
  std::string error;
  if (Run(remove_, error)) return true;
  Log::Error("Profile store: could not delete \"{}\" ({}); it keeps its value", key, error);
  return false;
}

bool SqliteProfileBackend::RemoveAll() {
  std::string error;
  if (Run(remove_all_, error)) return true;
  Log::Error("Profile store: could not delete the profile ({}); every key keeps its value", error);
  return false;
}

bool SqliteProfileBackend::Checkpoint() {
  // TRUNCATE: this is the file's only connection, so it never waits, and it leaves an empty journal.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error("Profile store: checkpoint failed ({})", sqlite3_errmsg(db_));
  return false;
}

bool SqliteProfileBackend::IsPersistent() const { return true; }

}  // namespace platform
