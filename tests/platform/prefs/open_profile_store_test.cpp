/*
 * Checks what OpenProfileStore does with damaged, foreign, usable and unreachable profile files,
 * and where the default path leads. Builder functions put a file into a scratch folder, a test
 * opens it as a store, and the checks then read the store, the captured log and the names left in
 * the folder. A LogCapture has to exist before the store is opened, because the messages of
 * interest are written while opening. Where a test reads or alters raw bytes, the store that wrote
 * them has been closed first.
 */
#include <gtest/gtest.h>

#include "platform/prefs/sqlite_check.hpp"
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include "platform/log/log.hpp"
#include "platform/prefs/profile_store.hpp"
#include "platform/prefs/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// the same as an empty file.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces whatever the file held. The stream is a temporary, so the bytes are flushed and the
// file is closed when the statement ends.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count) {
  std::mt19937 rng(7);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

// Builds a database with plain SQLite, as another program would.
void BuildDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // EXPECT and not ASSERT, so that the database is still closed when the SQL fails.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A genuine profile with enough rows to span several pages, whose second page is then overwritten.
void BuildProfileWithABadPage(const fs::path& file) {
  {
    // The inner block closes the store before its file is read and patched below.
    auto store = platform::OpenProfileStore(file);
    for (int i = 0; i < 400; ++i) store->SetString("Gambar" + std::to_string(i), std::string(40, 'p'));
  }
  std::string bytes = ReadBytes(file);
  // 400 values of 40 characters are 16,000 bytes before any overhead, more than three pages of
  // 4096. This makes sure that the second page exists.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  const std::string noise = RandomBytes(4096);
  // Overwrites bytes 4096 to 8191 with the same number of bytes. The file keeps its size and its
  // whole first page, header included, so a look at the header alone would not show the damage.
  bytes.replace(4096, 4096, noise);
  WriteBytes(file, bytes);
}

// A genuine profile whose header's schema format number (bytes 44 to 47) is one no SQLite reads;
// found by fuzzing: it was kept, and every start ran on a profile in memory that saved nothing.
void BuildProfileOfAnUnknownFormat(const fs::path& file) {
  // The store is a temporary and closes at the end of this statement, before the bytes are read.
  platform::OpenProfileStore(file)->SetInt("Currency", 7000);
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 100u);
  // The number is stored with its highest byte first, so byte 47 is the lowest one and setting it
  // to 9 is enough.
  bytes[47] = 9;
  WriteBytes(file, bytes);
}

// "profile.db.corrupt-" and a UTC time such as "20261222T223000Z".
bool IsMovedAsideName(std::string_view name) {
  constexpr std::string_view prefix = "profile.db.corrupt-";
  // A 'd' stands for a digit, while 'T' and 'Z' stand for themselves.
  constexpr std::string_view shape = "ddddddddTddddddZ";
  // The exact length also keeps out a moved journal, whose name goes on with "-wal", so each
  // profile set aside is found once.
  if (!name.starts_with(prefix) || name.size() != prefix.size() + shape.size()) return false;
  name.remove_prefix(prefix.size());
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (shape[i] == 'd' ? !digit : name[i] != shape[i]) return false;
  }
  return true;
}

// The order is whatever the directory gives, so callers check the count before they use the first
// entry.
std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsMovedAsideName(entry.path().filename().string())) found.push_back(entry.path());
  }
  return found;
}

using prefs_testing::IntegrityCheck;

// A profile table as the game makes it, with a trigger that would record every key written.
constexpr const char* kProfileWithATrigger =
    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value)"
    " WITHOUT ROWID; INSERT INTO profile VALUES ('Currency', 0, 99999); CREATE TABLE spy (key TEXT);"
    " CREATE TRIGGER watch AFTER INSERT ON profile BEGIN INSERT INTO spy VALUES (new.key); END";

// A way to spoil the profile file, and whether a journal lies beside it when it is opened.
struct DamagedCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  bool with_journal;
};

TEST(OpenProfileStore, ADamagedFileIsMovedAsideAndAFreshProfileStarts) {
  const std::vector<DamagedCase> cases = {
      {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192)); }, false},
      {"a short text", [](const fs::path& f) { WriteBytes(f, "not a profile\n"); }, false},
      {"random bytes beside a journal", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192)); }, true},
      {"a profile table with other columns",
       [](const fs::path& f) { BuildDatabase(f, "CREATE TABLE profile (name TEXT, score INTEGER)"); }, false},
      {"a profile table keyed by another column",
       [](const fs::path& f) { BuildDatabase(f, "CREATE TABLE profile (key TEXT, kind INTEGER PRIMARY KEY, value)"); },
       false},
      {"another program's tables",
       [](const fs::path& f) { BuildDatabase(f, "CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER)"); },
       false},
      {"a profile with an overwritten page", BuildProfileWithABadPage, false},
      {"a profile whose header names an unknown schema format", BuildProfileOfAnUnknownFormat, false},
      {"a profile carrying a trigger", [](const fs::path& f) { BuildDatabase(f, kProfileWithATrigger); }, false},
      {"a profile carrying a view",
       [](const fs::path& f) {
         BuildDatabase(f, "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                          " CREATE VIEW rich AS SELECT key FROM profile WHERE value > 1000");
       },
       false},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir.path() / "profile.db";
    c.make(file);
    // Taken before opening, to show later that the file was moved without being changed.
    const std::string original = ReadBytes(file);
    const std::string journal = "journal bytes";
    if (c.with_journal) WriteBytes(dir.path() / "profile.db-wal", journal);

    LogCapture log;
    auto store = platform::OpenProfileStore(file);
    // One error for the whole recovery, not one for each step of it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Size(), 0u);

    const auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains(aside[0].filename().string()));
    EXPECT_EQ(ReadBytes(aside[0]), original);
    if (c.with_journal) {
      fs::path moved_journal = aside[0];
      // Appending with += extends the file name itself; the / operator would name an entry in a
      // folder instead.
      moved_journal += "-wal";
      EXPECT_EQ(ReadBytes(moved_journal), journal);
    }

    store->SetInt("Currency", 5000);
    // Closes the store, so that the integrity check and the reopening see what is on disk.
    store.reset();
    EXPECT_EQ(IntegrityCheck(file), "ok");
    LogCapture reopen_log;
    // The fresh profile must open quietly the second time, or every start would set it aside
    // again.
    EXPECT_EQ(platform::OpenProfileStore(file)->GetInt("Currency"), 5000);
    EXPECT_EQ(reopen_log.Count(LogLevel::Error), 0u);
  }
}

// A profile copied from elsewhere never runs what it carries: set aside, unwritten, and the game
// plays on a fresh one and says why.
TEST(OpenProfileStore, AProfileWithATriggerIsSetAsideUnrunAndAFreshOneStarts) {
  ScratchDir dir;
  const fs::path file = dir.path() / "profile.db";
  BuildDatabase(file, kProfileWithATrigger);
  LogCapture log;
  auto store = platform::OpenProfileStore(file);
  EXPECT_TRUE(log.Contains("holds triggers or views"));
  EXPECT_TRUE(log.Contains("started a fresh profile"));
  EXPECT_FALSE(store->HasKey("Currency"));
  // A write that the trigger would have recorded, had this gone into the old file.
  store->SetInt("Currency", 5000);
  store.reset();

  const auto aside = MovedAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  sqlite3* db = nullptr;
  // Read-only, so that looking at the file cannot change it.
  ASSERT_EQ(sqlite3_open_v2(aside[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM spy", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // The SQL that built the file inserts its row before it creates the trigger, so the spy table
  // starts empty. Any row in it would mean that a key was inserted later.
  EXPECT_EQ(sqlite3_column_int(count, 0), 0);
  sqlite3_finalize(count);
  sqlite3_close(db);
  EXPECT_EQ(platform::OpenProfileStore(file)->GetInt("Currency"), 5000);
}

// Tables and indexes beside the profile table do not count as damage, unlike triggers and views,
// and an empty file is simply a new profile.
TEST(OpenProfileStore, UsableFilesAreKept) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
      {"an empty file", [](const fs::path& f) { WriteBytes(f, ""); }},
      {"a profile beside another table", [](const fs::path& f) {
         BuildDatabase(f,
                       "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                       "WITHOUT ROWID; INSERT INTO profile VALUES ('CarID', 0, 4); CREATE TABLE notes (t TEXT)");
       }},
      {"a profile beside another table and its index", [](const fs::path& f) {
         BuildDatabase(f,
                       "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                       "WITHOUT ROWID; CREATE TABLE notes (t TEXT); CREATE INDEX notes_t ON notes (t)");
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    const fs::path file = dir.path() / "profile.db";
    make(file);
    LogCapture log;
    auto store = platform::OpenProfileStore(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    store->SetInt("Currency", 5000);
    // Opened while the first store is still open, so the value must be readable by another store
    // without a close or a checkpoint.
    EXPECT_EQ(platform::OpenProfileStore(file)->GetInt("Currency"), 5000);
  }
}

// Each case blocks the path in a different way: a file as the parent folder, a file higher up, and
// a folder in the profile's own place.
TEST(OpenProfileStore, AnUnusableLocationGivesAWorkingMemoryStore) {
  const std::vector<std::pair<const char*, std::function<fs::path(const fs::path&)>>> cases = {
      {"the folder is a file", [](const fs::path& dir) {
         WriteBytes(dir / "bussim", "a file where the folder should be");
         return dir / "bussim" / "profile.db";
       }},
      {"a folder under a file", [](const fs::path& dir) {
         WriteBytes(dir / "data", "");
         return dir / "data" / "bussim" / "profile.db";
       }},
      {"the profile is a folder", [](const fs::path& dir) {
         fs::create_directories(dir / "profile.db");
         return dir / "profile.db";
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    const fs::path file = make(dir.path());
    LogCapture log;
    auto store = platform::OpenProfileStore(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("memory"));
    EXPECT_FALSE(store->IsPersistent());

    // Set, delete and checkpoint have to work in memory as they do on disk; the error count
    // further down shows that none of them logs another error.
    store->SetString("Origin", "Tiga");
    store->DeleteKey("Origin");
    store->SetInt("Currency", 5000);
    store->Checkpoint();
    EXPECT_EQ(store->GetInt("Currency"), 5000);
    EXPECT_FALSE(store->HasKey("Origin"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // Nothing is set aside, not even the folder that bears the profile's name.
    EXPECT_TRUE(MovedAside(dir.path()).empty());
  }
}

// Opening a store must not make folders as a side effect, so a missing parent leads to a store
// that is not persistent.
TEST(OpenProfileStore, MissingFoldersAreNotCreated) {
  ScratchDir dir;
  const fs::path file = dir.path() / "share" / "bussim" / "profile.db";
  LogCapture log;
  auto store = platform::OpenProfileStore(file);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(fs::exists(dir.path() / "share"));
}

// Sets (or, given nothing, unsets) an environment variable while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is changed. If the variable was unset, saved_ stays empty, which the destructor can
    // tell from an empty value.
    if (const char* old = std::getenv(name)) saved_ = old;
    Apply(value);
  }
  ~ScopedVariable() { Apply(saved_); }
  // A copy would restore the old value a second time, perhaps over a newer one.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultProfilePath, OnlyTheDefaultFolderIsCreatedAndThenHoldsTheProfile) {
  ScratchDir dir;
  const ScopedVariable data_home("XDG_DATA_HOME", (dir.path() / "data").string());
  // Has to come before opening, which does not create folders. Neither "data" nor "bussim" has
  // been made by the test, so both levels must appear.
  ASSERT_TRUE(platform::CreateDefaultProfileFolder());
  EXPECT_TRUE(fs::is_directory(dir.path() / "data" / "bussim"));
  EXPECT_TRUE(platform::OpenProfileStore(platform::DefaultProfilePath())->IsPersistent());
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "data" / "bussim" / "profile.db"));
}

// An absolute XDG_DATA_HOME is used as it is. A relative, empty or unset one falls back to
// .local/share under HOME.
TEST(DefaultProfilePath, FollowsTheUsersDataFolder) {
  struct Case {
    std::optional<std::string> data_home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/srv/data", "/srv/data/bussim/profile.db"},
      {"/srv/data/", "/srv/data/bussim/profile.db"},
      {"relative/data", "/home/player/.local/share/bussim/profile.db"},
      {"", "/home/player/.local/share/bussim/profile.db"},
      {std::nullopt, "/home/player/.local/share/bussim/profile.db"},
  };
  // Stays set for the whole loop, while data_home is set and put back in each round.
  ScopedVariable home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data_home.value_or("<unset>"));
    ScopedVariable data_home("XDG_DATA_HOME", c.data_home);
    // Normalising works on the text alone, so these folders need not exist. It also merges a
    // doubled slash, which a value ending in "/" could leave.
    EXPECT_EQ(platform::DefaultProfilePath().lexically_normal(), fs::path(c.expected));
  }
}

}  // namespace
