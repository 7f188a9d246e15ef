#pragma once

namespace platform {

/// What one render-quality level (0 "Fastest" .. 5 "Fantastic") draws.
struct QualitySettings {
  /// Fraction of the window's pixels the 3D view is drawn at.
  float resolutionScale = 1.0f;
  /// Side of the sun's shadow map in texels; 0 draws no shadows.
  int shadowMapSize = 0;
  /// World units of shadow coverage around the camera.
  float shadowDistance = 0.0f;
  /// Objects farther than this from the camera are not drawn.
  float drawDistance = 500.0f;
  /// Anti-aliasing samples per pixel (0 or 1: none).
  int msaaSamples = 0;
  /// Whether spot lights (the vehicles' headlight beams) and detail lamps are drawn.
  bool spotLights = false;
  /// Share of each particle system's particles that is emitted (smoke, dust, sparks).
  float particleShare = 1.0f;
};

/// The settings of a level; levels outside 0..5 are clamped.
QualitySettings QualityForLevel(int level);

}  // namespace platform
