// A record file as --replay reads it. A record that reads is written out again: the game must
// read what it writes, to the same text.
#include <cstdlib>
#include <variant>

#include "app/run_record.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = app::ParseRunRecord(fuzz::Text(data, size));
  const auto* record = std::get_if<app::RunRecord>(&read);
  if (!record) return 0;
  const std::string text = app::FormatRunRecord(*record);
  const auto again = app::ParseRunRecord(text);
  const auto* reread = std::get_if<app::RunRecord>(&again);
  if (!reread || app::FormatRunRecord(*reread) != text) std::abort();
  return 0;
}
