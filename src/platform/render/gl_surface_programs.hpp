#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/gl_program.hpp"
#include "platform/render/gl_shader_sources.hpp"

namespace platform {

/// The surface programs of one GL context, one per mix of shader parts, each built the first
/// time a draw needs it.
class GlSurfacePrograms {
 public:
  /// The program with those parts; nullptr (the compiler's message logged once) when it does not build.
  GlProgram* For(const glsl::SurfaceFeatures& features);

 private:
  std::unordered_map<int, std::unique_ptr<GlProgram>> programs_;
};

}  // namespace platform
