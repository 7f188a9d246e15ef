#pragma once

namespace platform::glsl {

/// Lit and unlit surfaces of meshes ("Standard", "Unlit"), with sun, shadows, lamps, ambient and fog.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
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
