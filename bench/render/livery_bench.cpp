// An own picture made the livery of a vehicle beside decoding the same file alone, and the memory
// held after twenty livery changes against after one.
//
// BM_LiveryPicture: a 4000×3000 PNG of smooth shading with grain (a photograph's size, under 16 MB).
// `decode_ms` is reading and decoding it with libpng, the decoder of players' own pictures;
// `livery_ms` is what the garage does with it: the checks, the decoding, bringing it down to
// 1024 pixels and putting it on the vehicle's body and glass materials; `livery_over_decode`
// the ratio (at most 1.5). `resident_after_1_mb` and `resident_after_20_mb` are
// the process's resident memory after one and after twenty such changes, `memory_growth` their
// ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "garage/livery_picture.hpp"
#include "platform/render/image.hpp"
#include "platform/render/material.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

std::filesystem::path WritePicture() {
  constexpr int kWidth = 4000, kHeight = 3000;
  platform::Image image{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4)};
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      // Smooth shading with a little grain, as a photograph has.
      p[0] = static_cast<std::uint8_t>((x / 16) + (noise >> 30));
      p[1] = static_cast<std::uint8_t>((y / 12) + (noise >> 30));
      p[2] = static_cast<std::uint8_t>(((x + y) / 28) ^ (noise >> 31));
      p[3] = 255;
    }
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bussim-livery-bench-" + std::to_string(::getpid()) + ".png");
  platform::WritePng(path, image);
  std::printf("livery bench picture: %.1f MB\n", static_cast<double>(std::filesystem::file_size(path)) / 1e6);
  return path;
}

void BM_LiveryPicture(benchmark::State& state) {
  const std::filesystem::path path = WritePicture();
  auto body = std::make_shared<platform::Material>("Body");
  auto glass = std::make_shared<platform::Material>("Glass");
  double decode = 0.0, livery = 0.0, after_one = 0.0;
  int rounds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      const platform::OwnPicture decoded = platform::ReadOwnPng(path);
      decode += Ms(start);
      if (!decoded.image) state.SkipWithError("the picture did not decode");
      benchmark::DoNotOptimize(decoded);
    }
    start = Clock::now();
    game::LiveryPicture picture = game::ReadLiveryPicture(path.string());
    body->SetMainTexture(picture.texture);
    glass->SetMainTexture(picture.texture);
    picture.texture.reset();
    // As the garage does once the replaced picture is off the vehicle.
    platform::ReturnFreedPictureMemory();
    livery += Ms(start);
    if (++rounds == 1) after_one = ResidentMegabytes();
  }
  const double after_twenty = ResidentMegabytes();
  std::filesystem::remove(path);
  state.counters["decode_ms"] = decode / rounds;
  state.counters["livery_ms"] = livery / rounds;
  state.counters["livery_over_decode"] = decode > 0.0 ? livery / decode : 0.0;
  state.counters["resident_after_1_mb"] = after_one;
  state.counters["resident_after_20_mb"] = after_twenty;
  state.counters["memory_growth"] = after_one > 0.0 ? after_twenty / after_one : 0.0;
}
BENCHMARK(BM_LiveryPicture)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
