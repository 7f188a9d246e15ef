#pragma once

#include "platform/math/vector.hpp"

namespace content {

/// The colours of the paved road, its markings, kerbs and verge, shared by the main road and the
/// side roads so that they meet without a seam; and how far a marking stands over the surface.
inline const platform::Color kRoadAsphalt(0.34f, 0.34f, 0.36f, 1.0f);
inline const platform::Color kRoadPaint(0.93f, 0.93f, 0.90f, 1.0f);
inline const platform::Color kRoadKerb(0.72f, 0.71f, 0.68f, 1.0f);
inline const platform::Color kRoadVerge(0.50f, 0.47f, 0.38f, 1.0f);
inline constexpr float kRoadMarkLift = 0.02f;

}  // namespace content
