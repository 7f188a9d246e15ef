// For the kill test: prints SQLite's integrity verdict of a profile file and its stored
// "Currency" ("-" when absent) on one line.
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "platform/prefs/sqlite_check.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: profile_check PROFILE.db\n");
    return 2;
  }
  const std::string integrity = prefs_testing::IntegrityCheck(argv[1]);
  std::string currency = "-";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM profile WHERE key = 'Currency'", -1, &read, nullptr);
    if (sqlite3_step(read) == SQLITE_ROW && sqlite3_column_text(read, 0)) {
      currency = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    }
    sqlite3_finalize(read);
  }
  sqlite3_close(db);
  std::printf("%s %s\n", integrity.c_str(), currency.c_str());
  return 0;
}
