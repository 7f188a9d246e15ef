/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. Build first fits the version line to the context, and leaves program_ at 0 if any step
 * fails. After that, Use has to come before the Set calls: Location asks program_ for the uniform,
 * while glUniform writes to whichever program is in use.
 */
#include "platform/render/gl_program.hpp"

#include "platform/render/gl_api.hpp"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/render/gl_shader_sources.hpp"

namespace platform {
namespace {

// Whether the current context is OpenGL ES ("OpenGL ES 3.2 Mesa ..."), asked once per program.
bool ContextIsEs() {
  // A null version string counts as desktop GL.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::string_view(version).starts_with("OpenGL ES");
}

GLuint Compile(std::string_view label, GLenum kind, const std::string& text) {
  const GLuint shader = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length may be 0 when the driver has no message; the buffer then still holds one zero
    // byte, so the log gets an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    Log::Error("Shader {} does not compile: {}", label, text.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

void GlProgram::Use() const { glUseProgram(program_); }

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

// Call this once per object: it expects program_ to be 0 and locations_ to be empty. Both stages
// are compiled before either result is checked, so one call logs the errors of both.
bool GlProgram::Build(std::string_view label, const char* vertexSource, const char* fragmentSource) {
  const bool es = ContextIsEs();
  const GLuint vs = Compile(label, GL_VERTEX_SHADER, glsl::WithVersionLine(vertexSource, es));
  const GLuint fs = Compile(label, GL_FRAGMENT_SHADER, glsl::WithVersionLine(fragmentSource, es));
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Attribute bindings take effect at link time, so they must come before glLinkProgram. The
  // numbers are those BindVertexLayout uses, which lets one vertex array serve every program built
  // here.
  glBindAttribLocation(program_, 0, "aPosition");
  glBindAttribLocation(program_, 1, "aNormal");
  glBindAttribLocation(program_, 2, "aUv");
  glBindAttribLocation(program_, 3, "aColor");
  glLinkProgram(program_);
  // An attached shader is only marked for deletion and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program_, sizeof text, nullptr, text);
    Log::Error("Shader {} does not link: {}", label, text);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

// A name the program lacks is cached too, as -1, which glUniform calls silently ignore.
GLint GlProgram::Location(const std::string& name) {
  const auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name.c_str());
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const Vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const Vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const Vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
// glm stores matrices column by column as GL expects, hence no transpose.
void GlProgram::Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* name, const glm::mat3& m) {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
// Elements are cached under their full names: SetAt("uLampColor", 2, v) looks up "uLampColor[2]".
void GlProgram::SetAt(const char* name, int index, const Vec4& v) {
  glUniform4fv(Location(fmt::format("{}[{}]", name, index)), 1, glm::value_ptr(v));
}

}  // namespace platform
