/*
 * Folds a run's end state into one number by passing its parts through a Digest in a fixed order.
 * The result depends on that order, so bodies and profile entries must be listed in the same
 * sequence for two runs to match. The length of each list goes in ahead of its items.
 */
#include "app/state_hash.hpp"

#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "drive/keuangan.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace app {
namespace {

// FNV-1a over the bytes of each value, each value tagged by its size so that runs of fields
// cannot slide into one another.
class Digest {
 public:
  // The xor comes before the multiplication, so both the value and the position of a byte affect
  // the result.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  template <typename T>
  void Value(const T& value) {
    // The object's raw bytes are hashed, which has a meaning only for types without pointers to
    // outside data, such as numbers.
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof value);
  }
  // The length goes first, so "ab" then "c" differs from "a" then "bc".
  void Text(std::string_view text) {
    Value(static_cast<std::uint64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  void Floats(const platform::Vec3& v) {
    for (const float f : {v.x, v.y, v.z}) Value(f == 0.0f ? 0.0f : f);  // -0 and 0 alike
  }
  std::uint64_t hash() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t StateHash(const platform::Engine& engine) {
  Digest digest;
  const std::vector<platform::RigidBody*> bodies = engine.FindObjectsOfType<platform::RigidBody>(true);
  digest.Value(static_cast<std::uint64_t>(bodies.size()));
  for (const platform::RigidBody* body : bodies) {
    const platform::Transform& at = body->transform();
    digest.Floats(at.position());
    const platform::Quat turn = at.rotation();
    for (const float f : {turn.x, turn.y, turn.z, turn.w}) digest.Value(f == 0.0f ? 0.0f : f);
    digest.Floats(body->velocity());
    digest.Floats(body->angularVelocity());
  }
  const auto entries = platform::PlayerPrefs::Current().Entries();
  digest.Value(static_cast<std::uint64_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    digest.Text(key);
    // The index of the held type goes in too, so equal bytes of different types give different
    // digests.
    digest.Value(static_cast<std::uint8_t>(value.index()));
    std::visit(
        [&](const auto& held) {
          if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) digest.Text(held);
          else digest.Value(held);
        },
        value);
  }
  digest.Value(static_cast<std::int64_t>(game::Keuangan::currency));
  digest.Value(static_cast<std::int64_t>(engine.time().frameCount));
  return digest.hash();
}

std::string StateHashText(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace app
