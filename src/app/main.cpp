/*
 * Turns the arguments into options and hands them to the game session.
 */
#include "app/command_line.hpp"
#include "app/game_session.hpp"

int main(int argc, char** argv) {
  app::CommandLine command_line = app::ParseCommandLine(argc, argv);
  if (!command_line.options) return command_line.exitStatus;
  return app::RunGame(std::move(*command_line.options));
}
