#pragma once

// Small helpers of the audio tests: synthesised clips and running a program without a shell.

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

extern char** environ;

namespace audio_testing {

/// A sine tone clip.
inline std::shared_ptr<platform::AudioClip> Tone(const std::string& name, float hz, float seconds, int rate = 44100) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate);
  return platform::AudioClip::FromFloats(name, rate, 1, s);
}

/// Runs a program with arguments (no shell) and an optional extra environment entry; returns its exit status.
inline int Run(const std::vector<std::string>& args, const std::string& extraEnv = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  if (!extraEnv.empty()) env.push_back(const_cast<char*>(extraEnv.c_str()));
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace audio_testing
