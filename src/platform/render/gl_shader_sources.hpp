#pragma once

#include <string>

namespace platform::glsl {

// Every shader here is written once, in the part of GLSL that 3.30 core and ES 3.00 share, and
// starts with "#version 330 core"; WithVersionLine puts the line the context takes in its place.

/// `source` with its first line replaced by the version line (and, for ES, the default
/// precisions) of a desktop core or an ES 3 context.
std::string WithVersionLine(const char* source, bool es);

/// Lit and unlit surfaces of meshes ("Standard", "Unlit"), with sun, shadows, lamps, ambient and fog;
/// the fragment shader is built per draw's needs by SurfaceFragment.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

/// The parts of the surface shader one draw needs.
struct SurfaceFeatures {
  bool mainTexture = false;
  bool emissionMap = false;
  /// Sun, ambient and (with the next two) shadows and lamps; unlit surfaces show their colour.
  bool lit = true;
  bool shadows = false;
  bool lamps = false;
  /// 0 none, 1 linear, 2 exponential, 3 exponential squared.
  int fogMode = 0;

  /// A small number that tells every mix apart (shadows and lamps count only when lit).
  int Key() const;
};
/// The surface fragment shader with only those parts.
std::string SurfaceFragment(const SurfaceFeatures& features);
/// The procedural sky drawn behind everything ("Skybox/Procedural").
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// The cloud layer ("Clouds").
extern const char* const kCloudFragment;
/// Depth only, for the sun's shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// World-space triangles with vertex colours (lines, 3D text).
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
/// Screen-space 2D triangles in pixels (the UI).
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

}  // namespace platform::glsl
