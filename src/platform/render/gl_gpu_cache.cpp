/*
 * Keeps GL objects in maps keyed by the source's id() and refreshes an entry when the source's
 * version, or for a render target its size, no longer matches. Lookups stamp their entry with
 * frame_, which BeginFrame advances, and FreeUnused reads those stamps to choose what to delete.
 * Call BeginFrame before a frame's lookups so that the stamps carry that frame's number. A GL
 * context must be current at construction, at destruction and for the calls between that touch GL.
 */
#include "platform/render/gl_gpu_cache.hpp"

#include "platform/render/gl_api.hpp"

#include <cstddef>
#include <vector>

namespace platform {

// Attribute numbers 0 to 3 must match the names GlProgram::Build binds to them.
// glVertexAttribPointer records the array buffer bound at that moment, so the vertex array and its
// buffer both have to be bound before this runs.
void BindVertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

GlGpuCache::GlGpuCache() {
  // Opaque white leaves a colour unchanged when multiplied with it, so shaders can sample this
  // pixel where there is no picture.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps; without this setting the one-level texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &stream_vao_);
  glGenBuffers(1, &stream_vbo_);
  glBindVertexArray(stream_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, stream_vbo_);
  BindVertexLayout();
  glBindVertexArray(0);
}

GlGpuCache::~GlGpuCache() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.handle);
  for (auto& [id, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  glDeleteTextures(1, &white_);
  glDeleteVertexArrays(1, &stream_vao_);
  glDeleteBuffers(1, &stream_vbo_);
}

void GlGpuCache::BeginFrame() {
  ++frame_;
  constexpr std::uint64_t kKeepFrames = 600;
  // The sweep runs on every 60th frame, so a copy can outlive the limit a little: one last used in
  // frame 601 is 599 frames old at frame 1200 and stays, then goes at frame 1260.
  if (frame_ % 60 == 0) FreeUnused(kKeepFrames);
}

// An entry's age is frame_ minus its stamp, so a keepFrames of 1 spares what the current frame has
// used and 0 frees everything in both maps. Render targets are left alone and live until the
// destructor.
std::size_t GlGpuCache::FreeUnused(std::uint64_t keepFrames) {
  const std::size_t before = meshes_.size() + textures_.size();
  std::erase_if(meshes_, [&](auto& entry) {
    auto& m = entry.second;
    if (frame_ - m.lastFrame < keepFrames) return false;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    return true;
  });
  std::erase_if(textures_, [&](auto& entry) {
    if (frame_ - entry.second.lastFrame < keepFrames) return false;
    glDeleteTextures(1, &entry.second.handle);
    return true;
  });
  return before - meshes_.size() - textures_.size();
}

const GlGpuCache::GpuMesh& GlGpuCache::Mesh(const platform::Mesh& mesh) {
  // A new id gets an entry with version 0, so the first upload relies on the mesh having another
  // version. The stamp is set before the early return, otherwise unchanged meshes would age out
  // while still being drawn. The returned reference survives the adding of other meshes, but not
  // FreeUnused erasing this one.
  GpuMesh& m = meshes_[mesh.id()];
  m.lastFrame = frame_;
  if (m.version == mesh.version()) return m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)), mesh.vertices().data(),
               GL_STATIC_DRAW);
  // The index buffer binding is part of the vertex array's state, so it has to be made while m.vao
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  BindVertexLayout();
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(mesh.indices().size());
  m.version = mesh.version();
  return m;
}

GLuint GlGpuCache::Texture(const platform::Texture* texture) {
  if (!texture) return white_;
  if (texture->isRenderTarget()) return Target(*texture).color;
  const Image& image = texture->image();
  // A picture with fewer bytes than its size calls for also gives white, since glTexImage2D would
  // read past the end of the data.
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return white_;
  GpuTexture& t = textures_[texture->id()];
  t.lastFrame = frame_;
  if (t.version == texture->version()) return t.handle;
  if (!t.handle) glGenTextures(1, &t.handle);
  glBindTexture(GL_TEXTURE_2D, t.handle);
  // Rows are read as tightly packed. This is context state and stays set after the call.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Texture coordinate (0, 0) is the bottom-left of the picture, so the last row goes up first.
  Image flipped = image;
  FlipRows(flipped);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.rgba.data());
  // Filter, mipmap and wrap settings are read only during an upload, so a change to them reaches
  // GL together with the next version change.
  const bool nearest = texture->filter == TextureFilter::Nearest;
  if (texture->mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.version = texture->version();
  return t.handle;
}

const GlGpuCache::GpuTarget& GlGpuCache::Target(const platform::Texture& texture) {
  GpuTarget& t = targets_[texture.id()];
  t.lastFrame = frame_;
  // Targets are compared by size rather than version, because their content is drawn on the GPU. A
  // new size gives fresh storage to the same GL names, and the old content is lost.
  if (t.fbo && t.width == texture.width() && t.height == texture.height()) return t;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  t.width = texture.width();
  t.height = texture.height();
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  GLint previous = 0;
  // This can be called in the middle of a pass, through Texture as well, so the framebuffer being
  // drawn to is remembered and bound again after the attachments are made.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return t;
}

}  // namespace platform
