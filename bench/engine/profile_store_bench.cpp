// The profile store against what it wraps: a cached read against a plain hash map lookup, and a
// durable write against the same upsert through SQLite directly.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/prefs/profile_store.hpp"

namespace {

namespace fs = std::filesystem;

// Keys shaped like the game's, about as many as a played profile holds.
std::vector<std::string> GameLikeKeys() {
  // Seven fixed names plus five per car for ten cars: 7 + 10 * 5.
  std::vector<std::string> keys = {"Currency", "CarID", "Origin", "Destination", "Setir", "Graphic", "Traffic"};
  for (int n = 0; n < 10; ++n) {
    keys.push_back("Car" + std::to_string(n));
    keys.push_back(std::to_string(n) + "FrontBumper0");
    keys.push_back(std::to_string(n) + "RimsID");
    keys.push_back("CamberFL" + std::to_string(n));
    keys.push_back("Livery" + std::to_string(n));
  }
  return keys;  // 57 keys
}

// A fresh folder for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string; path_ is set only
    // when the folder was really made.
    std::string pattern = (fs::temp_directory_path() / "bussim-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    // With an error code a failed removal is dropped instead of thrown, since an exception leaving
    // a destructor would end the process.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Both writers fold the journal this often, as scene loads would, outside the timed part.
constexpr int kWritesPerCheckpoint = 4096;

void BM_ProfileGetInt(benchmark::State& state) {
  const auto keys = GameLikeKeys();
  platform::PlayerPrefs::InstallMemoryStore();
  for (std::size_t i = 0; i < keys.size(); ++i) platform::PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::PlayerPrefs::GetInt(keys[next]));
    // Wraps by comparison, which keeps a division out of the timed part; the map benchmark steps
    // the same way, so the lookups are what differs.
    if (++next == keys.size()) next = 0;
  }
  platform::PlayerPrefs::InstallMemoryStore();
}
BENCHMARK(BM_ProfileGetInt);

void BM_UnorderedMapFind(benchmark::State& state) {
  const auto keys = GameLikeKeys();
  std::unordered_map<std::string, int> values;
  for (std::size_t i = 0; i < keys.size(); ++i) values.emplace(keys[i], static_cast<int>(i));
  std::size_t next = 0;
  for (auto _ : state) {
    const auto it = values.find(keys[next]);
    benchmark::DoNotOptimize(it != values.end() ? it->second : 0);
    if (++next == keys.size()) next = 0;
  }
}
BENCHMARK(BM_UnorderedMapFind);

void BM_ProfileSetIntChanged(benchmark::State& state) {
  platform::Log::SetPrintLevel(platform::LogLevel::Warning);
  BenchFolder folder;
  // Declared after the folder, so the store is destroyed before the folder is removed.
  auto store = platform::OpenProfileStore(folder.path() / "profile.db");
  int value = 0;
  for (auto _ : state) {
    // A new value each time, so no write can be skipped as unchanged.
    store->SetInt("Currency", ++value);
    if (value % kWritesPerCheckpoint == 0) {
      state.PauseTiming();
      store->Checkpoint();
      state.ResumeTiming();
    }
  }
  // Writes kept only in memory would look far too fast, so such a run is reported as an error.
  if (!store->IsPersistent()) state.SkipWithError("the profile fell back to memory");
}
BENCHMARK(BM_ProfileSetIntChanged)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteUpsert(benchmark::State& state) {
  BenchFolder folder;
  const std::string file = (folder.path() / "raw.db").string();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // With automatic checkpoints off, the journal is folded only in the paused section below.
  // WITHOUT ROWID keeps the row in the primary key's own tree, so an upsert touches one tree.
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
               "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL,"
               " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  // Prepared once, so parsing the SQL is not part of the measured write.
  sqlite3_prepare_v3(db,
                     "INSERT INTO profile (key, kind, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
  int value = 0;
  bool ok = put != nullptr;
  for (auto _ : state) {
    // 8 is the byte length of the key; SQLITE_STATIC lets SQLite use the literal without copying
    // it.
    sqlite3_bind_text(put, 1, "Currency", 8, SQLITE_STATIC);
    sqlite3_bind_int(put, 2, 0);
    sqlite3_bind_int(put, 3, ++value);
    // No transaction is open, so each step commits by itself. One failed step leaves ok false to
    // the end.
    ok &= sqlite3_step(put) == SQLITE_DONE;
    // Needed before the next round, because a stepped statement refuses new bindings until it is
    // reset.
    sqlite3_reset(put);
    if (value % kWritesPerCheckpoint == 0) {
      state.PauseTiming();
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      state.ResumeTiming();
    }
  }
  // The statement goes first: sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(put);
  sqlite3_close(db);
  if (!ok) state.SkipWithError("the upsert failed");
}
BENCHMARK(BM_RawSqliteUpsert)->Unit(benchmark::kMicrosecond);

}  // namespace
