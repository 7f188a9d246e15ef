#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
/// Objects on this layer are skipped by queries that use the default ray layers.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
/// Trigger volumes of the world (tile sensors, stop zones, the arrival marker) live on this
/// layer, so that probe rays and sphere casts pass through them.
inline constexpr int kZoneLayer = 9;
/// Every layer except the one that ignores rays and the zone layer.
inline constexpr std::uint32_t kDefaultRaycastLayers =
    ~((std::uint32_t{1} << kIgnoreRaycastLayer) | (std::uint32_t{1} << kZoneLayer));

/// The bit of one layer in a layer mask (0 for a layer outside 0..31).
constexpr std::uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? std::uint32_t{1} << layer : 0u;
}

/// Which pairs of layers collide with each other; every pair does at first. Symmetric.
class CollisionMatrix {
 public:
  CollisionMatrix() { masks_.fill(kAllLayers); }

  /// Whether objects on layers `a` and `b` collide.
  bool Collides(int a, int b) const { return (MaskOf(a) & LayerBit(b)) != 0; }
  /// Lets layers `a` and `b` collide or not; layers outside 0..31 are ignored.
  void Set(int a, int b, bool collide) {
    if (!LayerBit(a) || !LayerBit(b)) return;
    if (collide) {
      masks_[a] |= LayerBit(b);
      masks_[b] |= LayerBit(a);
    } else {
      masks_[a] &= ~LayerBit(b);
      masks_[b] &= ~LayerBit(a);
    }
  }
  /// The layers that `layer` collides with.
  std::uint32_t MaskOf(int layer) const { return LayerBit(layer) ? masks_[layer] : 0u; }

 private:
  std::array<std::uint32_t, kLayerCount> masks_{};
};

}  // namespace platform
