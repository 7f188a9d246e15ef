#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat3x3.hpp>

#include "platform/math/vector.hpp"

namespace platform {

/// A linked GLSL program with its uniform locations looked up once each.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false (with the compiler's message in the log) on failure.
  bool Build(std::string_view label, const char* vertexSource, const char* fragmentSource);
  void Use() const;
  unsigned int handle() const { return program_; }

  /// Sets a uniform of the program in use (unknown names are ignored by GL).
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const Vec2& value);
  void Set(const char* name, const Vec3& value);
  void Set(const char* name, const Vec4& value);
  void Set(const char* name, const Mat4& value);
  void Set(const char* name, const glm::mat3& value);
  /// Sets element `index` of an array uniform `name` ("name[index]").
  void SetAt(const char* name, int index, const Vec4& value);

 private:
  int Location(const std::string& name);

  unsigned int program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace platform
