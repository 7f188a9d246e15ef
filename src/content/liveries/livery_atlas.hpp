#pragma once

#include "content/vehicles/vehicle_look.hpp"
#include "platform/math/vector.hpp"

namespace content {

/// How every vehicle's painted body maps onto a livery picture. One layout serves all vehicles,
/// so that any livery fits any vehicle (and a player's own picture lands the same way on each):
///
///     v = 1 ┌───────────────┬───────────────┐
///           │  left side    │  right side   │   every face as seen from outside: the left
///           │               │               │   side runs from the front (left edge) to the
///     v = ½ ├───────┬───────┼───────────────┤   rear, the right side from the rear; sill at
///           │ front │ rear  │ roof      (g) │   the bottom, roof line at the top
///     v = 0 └───────┴───────┴───────────────┘   roof: front at the left edge
///         u = 0    ¼       ½               1
///
/// (g) is the glass patch, a small square in the roof's bottom right corner: the windows sample
/// it alone, so a livery leaves it pale to keep the glass clear.
enum class LiveryFace { Left, Right, Front, Rear, Roof };

/// A place on a face: `across` runs 0 → 1 from the left of a viewer outside (from the front
/// along the roof); `up` runs 0 → 1 from the sill to the roof line (across the roof for it).
struct LiveryPlace {
  LiveryFace face = LiveryFace::Left;
  float across = 0.0f;
  float up = 0.0f;

  /// How far back along the body a place of a side or the roof lies, 0 at the front.
  float fromFront() const { return face == LiveryFace::Right ? 1.0f - across : across; }
};

/// The corner of the glass patch, and its size, in texture coordinates.
inline constexpr float kLiveryGlassU = 0.96f;
inline constexpr float kLiveryGlassSize = 0.03f;

/// The texture coordinate of a point of the painted body (vehicle frame) with that outward normal.
platform::Vec2 LiveryUV(const VehicleFrame& frame, const platform::Vec3& position, const platform::Vec3& normal);

/// The texture coordinate every window samples.
platform::Vec2 LiveryGlassUV();

/// Which face and where on it a texture coordinate lies; the inverse of LiveryUV for painting.
LiveryPlace LiveryPlaceAt(float u, float v);

/// Whether a texture coordinate lies in the glass patch.
bool InLiveryGlass(float u, float v);

}  // namespace content
