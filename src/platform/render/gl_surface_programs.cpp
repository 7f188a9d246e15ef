/*
 * Builds surface programs on demand and keeps them by feature key; a failed build leaves a null
 * entry, so later calls return nullptr without compiling again.
 */
#include "platform/render/gl_surface_programs.hpp"

namespace platform {

GlProgram* GlSurfacePrograms::For(const glsl::SurfaceFeatures& features) {
  auto [it, added] = programs_.try_emplace(features.Key());
  if (added) {
    auto program = std::make_unique<GlProgram>();
    if (program->Build("surface", glsl::kSurfaceVertex, glsl::SurfaceFragment(features).c_str())) it->second = std::move(program);
  }
  return it->second.get();
}

}  // namespace platform
