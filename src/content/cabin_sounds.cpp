#include "content/cabin_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/sound_synth.hpp"
#include "platform/log/log.hpp"

namespace content {
namespace {

using synth::BandPass;
using synth::Edges;
using synth::HighPass;
using synth::kTwoPi;
using synth::LowPass;
using synth::Noise;

constexpr int kRate = kCabinSoundRate;
constexpr float kOneShotPeak = 0.8f;

std::size_t Frames(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
float Time(std::size_t i) { return static_cast<float>(i) / kRate; }

// The relay of the indicators: a sharp metallic tick with a short ring of the relay's body.
std::vector<float> IndicatorTick() {
  constexpr float kLength = 0.06f;
  std::vector<float> out(Frames(kLength));
  Noise noise(0x1D1CA701u);
  BandPass contact(3200.0f, 4.0f, kRate);
  BandPass body(1400.0f, 8.0f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Time(i);
    const float strike = std::exp(-t / 0.0015f) * noise.Next();
    const float ring = std::exp(-t / 0.004f) * std::sin(kTwoPi * 2500.0f * t);
    out[i] = Edges(t, kLength, 0.0003f, 0.015f) * (contact.Process(strike) + 0.6f * body.Process(strike) + 0.25f * ring);
  }
  synth::Normalize(out, 0.7f);
  return out;
}

// A buzzing tone: the harmonics of `frequency` falling as 1/n, lifted around the horn's bell at
// `bell` Hz and faded out between 6 and 8 kHz (a harmonic that comes or goes as the pitch moves
// does so silently). sin(n x) comes from the two before it, so each sample costs one sine.
float HornTone(float phase, float frequency, float bell) {
  const double twice_cos = 2.0 * std::cos(static_cast<double>(phase));
  double before = 0.0;
  double now = std::sin(static_cast<double>(phase));
  float sum = 0.0f;
  for (int n = 1; static_cast<float>(n) * frequency < 8000.0f; ++n) {
    const float f = static_cast<float>(n) * frequency;
    const float off_bell = (f - bell) / 900.0f;
    const float lift = 1.0f + 2.0f / (1.0f + off_bell * off_bell);
    const float fade = std::min(1.0f, (8000.0f - f) / 2000.0f);
    sum += fade * lift / static_cast<float>(n) * static_cast<float>(now);
    const double next = twice_cos * now - before;
    before = now;
    now = next;
  }
  return sum;
}

// The electric two-tone horn: a major third (370 and 466 Hz) whose diaphragms settle in the first
// tens of milliseconds, with a slight flutter.
std::vector<float> Horn() {
  constexpr float kLength = 0.7f;
  std::vector<float> out(Frames(kLength));
  float low = 0.0f;
  float high = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Time(i);
    const float settle = 1.0f + 0.03f * std::exp(-t / 0.03f);
    low += kTwoPi * 370.0f * settle / kRate;
    high += kTwoPi * 466.0f * settle / kRate;
    const float flutter = 1.0f + 0.04f * std::sin(kTwoPi * 31.0f * t);
    out[i] = Edges(t, kLength, 0.015f, 0.08f) * flutter * (HornTone(low, 370.0f, 2400.0f) + 0.8f * HornTone(high, 466.0f, 2400.0f));
  }
  synth::Normalize(out, kOneShotPeak);
  return out;
}

// The special horn: an air horn playing three notes (G4, E4, then a held C5), gliding between
// them on one breath, with a little vibrato.
std::vector<float> SpecialHorn() {
  struct Note {
    float frequency;
    float until;  // seconds
  };
  constexpr std::array<Note, 3> kNotes{{{392.0f, 0.17f}, {329.6f, 0.34f}, {523.3f, 0.95f}}};
  constexpr float kLength = 1.05f;
  std::vector<float> out(Frames(kLength));
  float phase = 0.0f;
  float frequency = kNotes[0].frequency;
  const float glide = 1.0f - std::exp(-1.0f / (0.012f * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Time(i);
    std::size_t note = 0;
    while (note + 1 < kNotes.size() && t >= kNotes[note].until) ++note;
    frequency += glide * (kNotes[note].frequency - frequency);
    const float vibrato = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t);
    phase += kTwoPi * frequency * vibrato / kRate;
    // Each new note is tongued: the breath dips where the notes meet.
    float articulation = 1.0f;
    for (std::size_t n = 0; n + 1 < kNotes.size(); ++n) {
      const float d = (t - kNotes[n].until) / 0.025f;
      articulation -= 0.35f * std::exp(-d * d);
    }
    out[i] = Edges(t, kLength, 0.02f, 0.12f) * articulation * HornTone(phase, frequency, 1300.0f);
  }
  synth::Normalize(out, kOneShotPeak);
  return out;
}

// Air let out of the brake chambers: a burst of hiss whose pitch falls as the pressure drops.
std::vector<float> BrakeHiss() {
  constexpr float kLength = 1.1f;
  std::vector<float> out(Frames(kLength));
  Noise noise(0xB4A3E5u);
  HighPass cut1(1200.0f, kRate);
  HighPass cut2(1200.0f, kRate);
  BandPass jet(5000.0f, 1.2f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Time(i);
    if (i % 64 == 0) jet.Tune(2600.0f + 2600.0f * std::exp(-t / 0.3f), 1.2f, kRate);
    const float white = noise.Next();
    const float hiss = cut2.Process(cut1.Process(white));
    const float pressure = 0.5f + 0.5f * std::exp(-t / 0.06f);
    out[i] = Edges(t, kLength, 0.006f, 0.2f) * pressure * std::exp(-t / 0.6f) * (0.5f * hiss + jet.Process(white));
  }
  synth::Normalize(out, 0.75f);
  return out;
}

// The pneumatic door: the valve's hiss, the leaf's travel and the thunk as it meets its stop.
std::vector<float> Door() {
  constexpr float kLength = 1.0f;
  constexpr float kThunk = 0.62f;
  std::vector<float> out(Frames(kLength));
  Noise noise(0xD0025EEDu);
  BandPass valve(3800.0f, 1.5f, kRate);
  LowPass travel1(220.0f, kRate);
  LowPass travel2(220.0f, kRate);
  LowPass knock1(900.0f, kRate);
  LowPass knock2(900.0f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = Time(i);
    const float white = noise.Next();
    const float hiss = Edges(t, 0.55f, 0.01f, 0.25f) * valve.Process(white);
    const float rumble = Edges(t - 0.05f, 0.55f, 0.15f, 0.1f) * travel2.Process(travel1.Process(white));
    float thunk = 0.0f;
    if (t >= kThunk) {
      const float s = t - kThunk;
      const float blow = std::exp(-s / 0.008f) * knock2.Process(knock1.Process(white));
      thunk = std::exp(-s / 0.07f) * std::sin(kTwoPi * 85.0f * s) + 0.5f * std::exp(-s / 0.03f) * std::sin(kTwoPi * 190.0f * s) + 3.0f * blow;
    }
    out[i] = Edges(t, kLength, 0.004f, 0.1f) * (0.45f * hiss + 2.5f * rumble + thunk);
  }
  synth::Normalize(out, 0.75f);
  return out;
}

// One full wiper cycle (1.2 s, a stroke each way): the motor's hum and gear whine under the
// rubber's swish across the glass, with a soft knock at each turn.
std::vector<float> Wiper() {
  constexpr float kLength = 1.2f;
  constexpr float kStroke = kLength / 2.0f;
  const std::size_t frames = Frames(kLength);
  std::vector<float> grain(frames);
  Noise noise(0x3173E12u);
  for (float& g : grain) g = noise.Next();
  BandPass rubber(1700.0f, 0.9f, kRate);
  BandPass squeak(3100.0f, 12.0f, kRate);
  auto loop = synth::SettledLoop(frames, [&](std::size_t i) {
    const std::size_t at = i % frames;
    const float t = Time(at);
    // 100 Hz and 1 kHz make whole cycles in the loop, so the hum joins up.
    const float hum = std::sin(kTwoPi * 100.0f * t) + 0.5f * std::sin(kTwoPi * 200.0f * t) + 0.3f * std::sin(kTwoPi * 300.0f * t);
    const float whine = std::sin(kTwoPi * 1000.0f * t);
    const float across = std::sin(3.14159265f * std::fmod(t, kStroke) / kStroke);
    const float across2 = across * across;
    const float swish = across2 * rubber.Process(grain[at]);
    const float chatter = across2 * across2 * across2 * squeak.Process(grain[at]);
    const float since_turn = std::fmod(t, kStroke);
    const float turn = std::exp(-since_turn / 0.02f) * std::sin(kTwoPi * 150.0f * since_turn);
    return 0.12f * hum + 0.04f * whine + 0.9f * swish + 0.5f * chatter + 0.3f * turn;
  });
  synth::Normalize(loop, 0.6f);
  return loop;
}

// The winch motor under load (a 1 s loop): the motor's buzz at 150 Hz, the gears' whine at
// 1.2 kHz and the pawl clicking ten times a second.
std::vector<float> Winch() {
  const std::size_t frames = Frames(1.0f);
  std::vector<float> grain(frames);
  Noise noise(0x77194C4u);
  for (float& g : grain) g = noise.Next();
  // The motor's tones repeat every loop: made once, outside the filters' two passes.
  std::vector<float> motor(frames);
  for (std::size_t at = 0; at < frames; ++at) {
    const float t = Time(at);
    const float load = 1.0f + 0.15f * std::sin(kTwoPi * 10.0f * t);
    const float buzz = HornTone(kTwoPi * 150.0f * t, 150.0f, 900.0f);
    const float whine = std::sin(kTwoPi * 1200.0f * t) + 0.3f * std::sin(kTwoPi * 2400.0f * t);
    motor[at] = load * (0.08f * buzz + 0.25f * whine);
  }
  BandPass pawl(2800.0f, 10.0f, kRate);
  BandPass brushes(4500.0f, 1.0f, kRate);
  auto loop = synth::SettledLoop(frames, [&](std::size_t i) {
    const std::size_t at = i % frames;
    const std::size_t click_at = at % (frames / 10);
    const float click = click_at < 200 ? std::exp(-static_cast<float>(click_at) / 40.0f) * grain[at] : 0.0f;
    return motor[at] + 8.0f * pawl.Process(click) + 0.06f * brushes.Process(grain[at]);
  });
  synth::Normalize(loop, 0.65f);
  return loop;
}

// A six-cylinder diesel at 1000 rpm: 50 firings a second, the pattern repeating every two
// turns of the crank; 16 of those make the 1.92 s loop. Each firing kicks the exhaust's
// resonances and the block, with a clatter of combustion noise. Inside the cabin the walls
// take the highs away and the cabin booms at its own low resonance.
std::vector<float> Engine(bool interior) {
  constexpr std::size_t kFiring = kRate / 50;  // samples between firings
  constexpr std::size_t kFirings = 6 * 16;
  constexpr std::size_t kFrames = kFiring * kFirings;
  constexpr std::array<float, 6> kCylinder{1.0f, 0.86f, 0.97f, 0.9f, 1.06f, 0.92f};
  std::vector<float> kick(kFrames, 0.0f);
  std::vector<float> burst(kFrames, 0.0f);
  std::vector<float> grain(kFrames);
  Noise noise(0xD1E5E1u);
  for (float& g : grain) g = noise.Next();
  for (std::size_t k = 0; k < kFirings; ++k) {
    const float strength = kCylinder[k % 6] * (1.0f + 0.05f * noise.Next());
    const auto jitter = static_cast<std::ptrdiff_t>(std::lround(12.0f * noise.Next()));
    const std::size_t start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(k * kFiring + kFrames) + jitter) % kFrames;
    for (std::size_t j = 0; j < 600; ++j) {
      const std::size_t at = (start + j) % kFrames;
      const float s = static_cast<float>(j) / kRate;
      // The pressure rises in half a millisecond and falls away over a few.
      kick[at] += strength * (1.0f - std::exp(-s / 0.0004f)) * std::exp(-s / 0.0025f);
      burst[at] += strength * std::exp(-s / 0.0025f);
    }
  }
  LowPass thump1(160.0f, kRate);
  LowPass thump2(160.0f, kRate);
  BandPass pipe1(110.0f, 3.0f, kRate);
  BandPass pipe2(260.0f, 4.0f, kRate);
  BandPass block(900.0f, 5.0f, kRate);
  BandPass clatter(2200.0f, 2.0f, kRate);
  BandPass boom(75.0f, 2.0f, kRate);
  LowPass wall1(380.0f, kRate);
  LowPass wall2(380.0f, kRate);
  LowPass air(6000.0f, kRate);
  auto loop = synth::SettledLoop(kFrames, [&](std::size_t i) {
    const std::size_t at = i % kFrames;
    const float x = kick[at];
    const float noise_burst = burst[at] * grain[at];
    const float low = thump2.Process(thump1.Process(x));
    const float pipes = 0.8f * pipe1.Process(x) + 0.5f * pipe2.Process(x);
    const float body = block.Process(x);
    const float rattle = clatter.Process(noise_burst);
    if (interior) {
      const float through_wall = wall2.Process(wall1.Process(low + pipes + 0.15f * body + 0.1f * rattle));
      return through_wall + 0.6f * boom.Process(x);
    }
    return air.Process(0.6f * low + pipes + 1.2f * body + 1.5f * rattle);
  });
  synth::RemoveDc(loop);
  // Both recordings about as loud, so that changing the view does not change the volume.
  synth::NormalizeLoudness(loop, 0.15f, 0.9f);
  return loop;
}

struct CabinSound {
  std::string_view name;
  bool loops;
  std::vector<float> (*make)();
};

const std::array<CabinSound, 9>& Sounds() {
  static const std::array<CabinSound, 9> sounds{{
      {kIndicatorTickClip, false, IndicatorTick},
      {kHornClip, false, Horn},
      {kSpecialHornClip, false, SpecialHorn},
      {kBrakeHissClip, false, BrakeHiss},
      {kDoorClip, false, Door},
      {kWiperClip, true, Wiper},
      {kWinchClip, true, Winch},
      {kEngineInteriorClip, true, [] { return Engine(true); }},
      {kEngineExteriorClip, true, [] { return Engine(false); }},
  }};
  return sounds;
}

const CabinSound* SoundNamed(std::string_view name) {
  for (const CabinSound& sound : Sounds()) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

}  // namespace

std::span<const std::string_view> CabinClipNames() {
  static const std::array<std::string_view, 9> names = [] {
    std::array<std::string_view, 9> n{};
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = Sounds()[i].name;
    return n;
  }();
  return names;
}

bool CabinClipLoops(std::string_view name) {
  const CabinSound* sound = SoundNamed(name);
  return sound && sound->loops;
}

std::vector<float> CabinSamples(std::string_view name) {
  const CabinSound* sound = SoundNamed(name);
  return sound ? sound->make() : std::vector<float>{};
}

std::shared_ptr<const platform::AudioClip> CabinClip(platform::Engine& engine, std::string_view name) {
  const CabinSound* sound = SoundNamed(name);
  if (!sound) {
    platform::Log::Warning("There is no cabin sound named \"{}\"; it stays silent", name);
    return nullptr;
  }
  return engine.assets().GetOrCreate<platform::AudioClip>(std::string(name), [sound] {
    return platform::AudioClip::FromFloats(std::string(sound->name), kRate, 1, sound->make());
  });
}

}  // namespace content
