// The command line: the bytes are the arguments after "bussim", one a line.
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"bussim"};
  std::string word;
  for (const char c : fuzz::Text(data, size)) {
    if (c == '\n') {
      words.push_back(std::move(word));
      // A moved-from string has no promised content, so it is cleared before reuse.
      word.clear();
    } else {
      word += c;
    }
  }
  // An empty line inside the input is an empty argument, but a final newline adds none.
  if (!word.empty()) words.push_back(std::move(word));
  std::vector<char*> argv;
  // Pointers are taken once words is complete, since growing it could move the strings.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  app::ParseCommandLine(static_cast<int>(words.size()), argv.data());
  return 0;
}
