#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace app {

/// The outcome of reading the command line: options to run with, or an exit status
/// (0 after --help, 2 for a bad flag) with the text already printed.
struct CommandLine {
  std::optional<Options> options;
  int exitStatus = 0;
};

/// Reads the flags of `bussim`.
CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
