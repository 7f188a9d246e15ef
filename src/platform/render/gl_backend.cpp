/*
 * Draws a frame packet with OpenGL in a fixed order: shadow map, camera passes, copy to the
 * full-size surface, 2D layer, copy to the window. Render picks the surfaces for the frame's size
 * and quality, and DrawPass runs once per camera, drawing solid meshes, sky, transparent meshes
 * and overlays. The steps share GL state, so each sets what it depends on and puts back the depth
 * mask and scissor that later clears and copies obey. Meshes and textures reach the GPU through
 * the cache, whose single stream buffer serves both overlays and the 2D layer.
 */
#include "platform/render/gl_backend.hpp"

#include "platform/render/gl_api.hpp"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/log/log.hpp"
#include "platform/render/gl_shader_sources.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace platform {
namespace {

// A material without the property gets scale 1 and offset 0.
Vec4 ScaleOffset(const Material& material, std::string_view property) {
  return material.HasProperty(property) ? material.GetVector(property) : Vec4(1.0f, 1.0f, 0.0f, 0.0f);
}

// Colour is weighted by source alpha in both blended modes, but the transparent mode adds source
// alpha at full weight. Alpha 0.5 over an opaque pixel then gives 0.5 + 0.5 * 1 = 1, where the
// colour factors would leave 0.75.
void SetBlend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The lamps whose light reaches a draw's box.
struct LampSet {
  // Positions in the frame's lamp list; only the first `count` entries mean anything.
  std::array<int, kMaxFrameLamps> index{};
  int count = 0;
};

// Takes lamps in list order and stops at kMaxFrameLamps, the size of the index array. The item's
// mesh must not be null, which BuildDrawList ensures for the items it makes.
LampSet LampsInReach(const DrawItem& item, const std::vector<LightInfo>& lamps) {
  LampSet set;
  if (lamps.empty()) return set;
  const Bounds box = item.mesh->bounds().Transformed(item.model);
  for (std::size_t i = 0; i < lamps.size() && set.count < static_cast<int>(kMaxFrameLamps); ++i) {
    const Vec3 nearest = glm::clamp(lamps[i].position, box.min, box.max);
    const Vec3 to_box = nearest - lamps[i].position;
    // Squared lengths avoid a root: a lamp at x = 0 with range 10 reaches a box starting at x = 8,
    // as 64 <= 100. A lamp inside the box is at distance zero.
    if (glm::dot(to_box, to_box) <= lamps[i].range * lamps[i].range) set.index[static_cast<std::size_t>(set.count++)] = static_cast<int>(i);
  }
  return set;
}

}  // namespace

// The constructor is private and cannot report failure, so Init does the GL work. When it fails,
// the destructor runs on a half-built backend and relies on unset names being zero.
std::unique_ptr<GlBackend> GlBackend::Create() {
  std::unique_ptr<GlBackend> backend(new GlBackend());
  if (!backend->Init()) return nullptr;
  return backend;
}

bool GlBackend::Init() {
  // The plainest surface program stands for all of them: if it builds, the others do.
  if (!surfaces_.For(glsl::SurfaceFeatures{}) || !clouds_.Build("clouds", glsl::kSurfaceVertex, glsl::kCloudFragment) ||
      !sky_.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment) ||
      !depth_.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment) ||
      !overlay_.Build("overlay", glsl::kOverlayVertex, glsl::kOverlayFragment) ||
      !screen_.Build("screen", glsl::kScreenVertex, glsl::kScreenFragment)) {
    return false;
  }
  cache_ = std::make_unique<GlGpuCache>();
  // A core context needs a vertex array bound for any draw, even one without vertex data such as
  // the sky.
  glGenVertexArrays(1, &empty_vao_);
  return true;
}

// The body runs before the members are destroyed, and the GL context must still be current.
GlBackend::~GlBackend() {
  FreeSurface(scene_);
  FreeSurface(resolved_);
  FreeSurface(final_);
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_map_) glDeleteTextures(1, &shadow_map_);
  if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

// Resetting the struct zeroes the names, so freeing twice does nothing and EnsureSurface sees the
// surface as absent.
void GlBackend::FreeSurface(Surface& s) {
  if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
  if (s.color) glDeleteRenderbuffers(1, &s.color);
  if (s.depth) glDeleteRenderbuffers(1, &s.depth);
  s = Surface{};
}

// Rebuilds only when size or sample count changes, so a steady frame costs nothing here. A rebuild
// leaves this surface's framebuffer bound, so callers bind their own before drawing. Zero samples
// means plain storage.
void GlBackend::EnsureSurface(Surface& s, int width, int height, int samples) {
  if (s.fbo && s.width == width && s.height == height && s.samples == samples) return;
  FreeSurface(s);
  s.width = width;
  s.height = height;
  s.samples = samples;
  glGenFramebuffers(1, &s.fbo);
  glGenRenderbuffers(1, &s.color);
  glGenRenderbuffers(1, &s.depth);
  // Renderbuffers are enough because surfaces are only drawn to, blitted and read back, not
  // sampled by a shader.
  glBindRenderbuffer(GL_RENDERBUFFER, s.color);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("The {}x{} frame surface with {} samples is not complete", width, height, samples);
  }
}

// A size change keeps the texture and framebuffer names and only gives the texture new storage.
void GlBackend::EnsureShadowMap(int size) {
  if (shadow_map_ && shadow_size_ == size) return;
  if (!shadow_fbo_) glGenFramebuffers(1, &shadow_fbo_);
  if (!shadow_map_) glGenTextures(1, &shadow_map_);
  shadow_size_ = size;
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  // ES 3.0 takes a 24-bit depth texture only as unsigned ints.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups return the result of comparing a reference depth with the stored one, passing where
  // the reference is no farther, instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  // There is no colour attachment, so drawing and reading colour must be turned off for a desktop
  // 3.3 context to accept the framebuffer as complete.
  const GLenum no_colour = GL_NONE;
  glDrawBuffers(1, &no_colour);
  glReadBuffer(GL_NONE);
}

void GlBackend::Render(const FramePacket& frame) {
  cache_->BeginFrame();
  const QualitySettings& q = frame.quality;
  // A window reported as zero-sized still gets surfaces of at least one pixel.
  const int width = std::max(1, frame.width), height = std::max(1, frame.height);
  // Fractions are cut off: a width of 1281 at scale 0.5 gives 640.
  const int scaled_w = std::max(1, static_cast<int>(width * q.resolutionScale));
  const int scaled_h = std::max(1, static_cast<int>(height * q.resolutionScale));
  // -1 marks the limit as not yet asked for, so the driver is queried once.
  if (max_samples_ < 0) glGetIntegerv(GL_MAX_SAMPLES, &max_samples_);
  // One sample or fewer counts as no multisampling, stored as 0; a request for 8 on a driver that
  // allows 4 gives 4.
  const int samples = q.msaaSamples > 1 ? std::min(q.msaaSamples, static_cast<int>(max_samples_)) : 0;
  const bool scaled = scaled_w != width || scaled_h != height;
  // At full size without multisampling the 3D view is drawn straight into the final surface:
  // every copy of a whole frame costs as much as drawing the sky.
  EnsureSurface(final_, width, height, 0);
  if (scaled || samples > 0) {
    EnsureSurface(scene_, scaled_w, scaled_h, samples);
    drawing_ = &scene_;
  } else {
    FreeSurface(scene_);
    drawing_ = &final_;
  }
  // The extra surface is needed only when a frame is both multisampled and scaled; otherwise its
  // memory is given back.
  if (scaled && samples > 0) EnsureSurface(resolved_, scaled_w, scaled_h, 0);
  else FreeSurface(resolved_);

  // Cleared each frame so that a map from an earlier frame is not used when this one draws no
  // shadows.
  shadows_ready_ = false;
  if (frame.shadows && q.shadowMapSize > 0) {
    EnsureShadowMap(q.shadowMapSize);
    DrawShadowMap(*frame.shadows, q.shadowMapSize);
  }

  // The setup above may leave another framebuffer and the shadow map's viewport in place.
  glBindFramebuffer(GL_FRAMEBUFFER, drawing_->fbo);
  glViewport(0, 0, scaled_w, scaled_h);
  // Clears obey the scissor box and the depth mask, so both are opened up first.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);

  // Multisampled scene → resolved (when it is also scaled) → scaled up to the window's size.
  if (drawing_ != &final_) {
    GLuint source = scene_.fbo;
    // A multisampled blit cannot change size, so samples are resolved at equal size first. A
    // 1920x1080 window at scale 0.5 goes from 960x540 multisampled to 960x540 plain, then to
    // 1920x1080 with linear filtering.
    if (scaled && samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
      glBlitFramebuffer(0, 0, scaled_w, scaled_h, 0, 0, scaled_w, scaled_h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      source = resolved_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final_.fbo);
    glBlitFramebuffer(0, 0, scaled_w, scaled_h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
  }

  // The 2D layer comes after the upscaling, so text and interface keep the window's full
  // resolution.
  glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
  glViewport(0, 0, width, height);
  DrawScreen(frame);

  // The finished image also stays in final_, which is where ReadPixels takes it from.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws depth only, from the sun's view, and keeps the matrix that SetLighting later hands to the
// surface programs. Only the pass's opaque list is drawn.
void GlBackend::DrawShadowMap(const CameraPass& pass, int size) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // With culling off, both sides of a triangle write depth, so thin or open meshes cast shadows
  // from either side.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the sun, more on steep slopes, so that lit surfaces
  // do not shadow themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  const Mat4 view_projection = pass.view.projection * pass.view.view;
  depth_.Set("uViewProjection", view_projection);
  for (const DrawItem& item : pass.list.opaque) {
    const auto& mesh = cache_->Mesh(*item.mesh);
    depth_.Set("uModel", item.model);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Clip space -1..1 to texture space 0..1.
  Mat4 bias(0.5f);
  // The last column adds the half: clip -1 becomes 0.5 * -1 + 0.5 = 0, and clip 1 becomes 1.
  bias[3] = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  shadow_matrix_ = bias * view_projection;
  shadows_ready_ = true;
}

// Draws one camera into its own target or the frame's shared surface. Binding and viewport are set
// anew each time because the previous pass may have used another target.
void GlBackend::DrawPass(const FramePacket& frame, const CameraPass& pass) {
  int w = drawing_->width, h = drawing_->height;
  if (pass.target) {
    const auto& target = cache_->Target(*pass.target);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    w = target.width;
    h = target.height;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, drawing_->fbo);
  }
  // The rectangle holds fractions of the target: x 0.5 and width 0.5 on 800 pixels give a viewport
  // from 400, 400 wide.
  const int x = static_cast<int>(pass.rect.x * w), y = static_cast<int>(pass.rect.y * h);
  const int vw = std::max(1, static_cast<int>(pass.rect.width * w)), vh = std::max(1, static_cast<int>(pass.rect.height * h));
  glViewport(x, y, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  // A viewport does not limit glClear; the scissor box keeps this camera's clear off the rest of
  // the surface.
  glScissor(x, y, vw, vh);
  glDepthMask(GL_TRUE);
  // View matrix and eye differ between passes, so lighting uniforms set for the last camera no
  // longer hold.
  lit_this_pass_.clear();
  const bool sky = pass.clear == CameraClear::Skybox && frame.settings.skybox;
  // A skybox clear without a skybox material falls back to the background colour.
  if (pass.clear == CameraClear::SolidColor || (pass.clear == CameraClear::Skybox && !sky)) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear != CameraClear::Nothing) {
    // With a sky, colour needs no clear because the sky fills the open pixels; depth still does,
    // or earlier cameras would hide this one.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Our world is left-handed (z forward), so front faces wind clockwise on screen.
  glFrontFace(pass.invertCulling ? GL_CCW : GL_CW);
  glCullFace(GL_BACK);
  DrawItems(frame, pass, pass.list.opaque, false);
  // The sky lies on the far plane: drawn after the solid meshes, only the pixels they left
  // open run its shader.
  if (sky) DrawSky(frame, pass);
  DrawItems(frame, pass, pass.list.transparent, true);
  DrawOverlays(pass);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Draws one triangle without vertex buffers. The inverse view-projection lets the shader turn a
// screen position back into a world direction.
void GlBackend::DrawSky(const FramePacket& frame, const CameraPass& pass) {
  const Material& m = *frame.settings.skybox;
  sky_.Use();
  sky_.Set("uInverseViewProjection", glm::inverse(pass.view.projection * pass.view.view));
  sky_.Set("uEye", pass.view.eye);
  sky_.Set("uSkyTint", m.HasProperty("_SkyTint") ? m.GetColor("_SkyTint") : Color(0.28f, 0.48f, 0.85f, 1.0f));
  sky_.Set("uHorizon", m.HasProperty("_HorizonColor") ? m.GetColor("_HorizonColor") : Color(0.78f, 0.86f, 0.95f, 1.0f));
  sky_.Set("uGround", m.HasProperty("_GroundColor") ? m.GetColor("_GroundColor") : Color(0.37f, 0.35f, 0.34f, 1.0f));
  sky_.Set("uExposure", m.HasProperty("_Exposure") ? m.GetFloat("_Exposure") : 1.0f);
  sky_.Set("uHasSun", frame.sun ? 1 : 0);
  if (frame.sun) {
    sky_.Set("uSunDirection", frame.sun->direction);
    sky_.Set("uSunColor", Vec3(frame.sun->color) * frame.sun->intensity);
  }
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is 1, the same as the far plane, so a strict less-than test would reject the
  // sky.
  glDepthFunc(GL_LEQUAL);
  // The sky tests depth but does not write it, leaving the buffer as the solid meshes made it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Sets what stays the same for a whole pass. DrawItems calls it after Use, once per program and
// pass; values that change by material or item are set there.
void GlBackend::SetLighting(GlProgram& p, const FramePacket& frame, const CameraPass& pass) {
  const RenderSettings& s = frame.settings;
  p.Set("uViewProjection", pass.view.projection * pass.view.view);
  p.Set("uEye", pass.view.eye);
  Vec3 ambient = Vec3(s.ambientLight) * s.ambientIntensity;
  if (s.ambientMode == AmbientMode::Skybox && s.skybox) {
    const float exposure = s.skybox->HasProperty("_Exposure") ? s.skybox->GetFloat("_Exposure") : 1.0f;
    // A brighter or darker sky scales the ambient light with it, using the same exposure as
    // DrawSky.
    ambient *= exposure;
  }
  p.Set("uAmbient", ambient);
  p.Set("uHasSun", frame.sun ? 1 : 0);
  if (frame.sun) {
    p.Set("uSunDirection", frame.sun->direction);
    p.Set("uSunColor", Vec3(frame.sun->color) * frame.sun->intensity);
  }
  p.Set("uShadowMatrix", shadow_matrix_);
  // The size of one shadow map pixel in texture space, 1/2048 for a 2048 map; zero before a map
  // exists avoids dividing by zero.
  p.Set("uShadowTexel", shadow_size_ > 0 ? 1.0f / static_cast<float>(shadow_size_) : 0.0f);
  p.Set("uFogColor", s.fogColor);
  p.Set("uFogParams", Vec3(s.fogDensity, s.fogStartDistance, s.fogEndDistance));
  // These unit numbers must match the units DrawItems binds its textures to.
  p.Set("uMainTex", 0);
  p.Set("uEmissionMap", 1);
  p.Set("uShadowMap", 2);
  p.Set("uTime", static_cast<float>(frame.time));
}

// Walks the sorted list and changes program and material state only when they differ from the
// previous item's, which is why BuildDrawList groups opaque items by material.
void GlBackend::DrawItems(const FramePacket& frame, const CameraPass& pass, const std::vector<DrawItem>& items,
                          bool transparent) {
  if (items.empty()) return;
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  GlProgram* current = nullptr;
  const Material* last_material = nullptr;
  glActiveTexture(GL_TEXTURE2);
  // The shadow map stays on unit 2 for the whole list, as materials bind only units 0 and 1.
  glBindTexture(GL_TEXTURE_2D, shadows_ready_ ? shadow_map_ : 0);
  const RenderSettings& settings = frame.settings;
  // 0 is no fog, 1 linear, 2 exponential, and 3 any other mode.
  const int fog = !settings.fog ? 0 : settings.fogMode == FogMode::Linear ? 1 : settings.fogMode == FogMode::Exponential ? 2 : 3;
  for (const DrawItem& item : items) {
    const Material& m = *item.material;
    GlProgram* program = &clouds_;
    LampSet lamps;
    if (m.shader() != shaders::kClouds) {
      glsl::SurfaceFeatures features;
      features.mainTexture = m.mainTexture() != nullptr;
      // A black emission colour would add nothing, so the map is left out and a simpler program
      // serves.
      features.emissionMap = m.GetTexture("_EmissionMap") && m.HasProperty("_EmissionColor") &&
                             Vec3(m.GetColor("_EmissionColor")) != Vec3(0.0f);
      features.lit = m.lit && m.shader() != shaders::kUnlit;
      // Transparent items do not receive shadows, whatever their own flag says.
      features.shadows = shadows_ready_ && item.receiveShadows && !transparent;
      if (features.lit) lamps = LampsInReach(item, frame.lamps);
      features.lamps = lamps.count > 0;
      features.fogMode = fog;
      program = surfaces_.For(features);
      // Without a program for these features the item is skipped and the rest of the list still
      // draws.
      if (!program) continue;
    }
    if (program != current) {
      current = program;
      current->Use();
      // Uniforms belong to a program: each one gets the pass's lighting the first time it draws in it.
      if (std::find(lit_this_pass_.begin(), lit_this_pass_.end(), current) == lit_this_pass_.end()) {
        SetLighting(*current, frame, pass);
        lit_this_pass_.push_back(current);
      }
      // Material uniforms belong to the program as well, so they are set again even if the
      // material is the same.
      last_material = nullptr;
    }
    if (&m != last_material) {
      last_material = &m;
      current->Set("uColor", m.color());
      current->Set("uMainScaleOffset", ScaleOffset(m, "_MainTexScaleOffset"));
      current->Set("uEmissionColor", m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : Color(0, 0, 0, 1));
      current->Set("uEmissionScaleOffset", ScaleOffset(m, "_EmissionMapScaleOffset"));
      current->Set("uDensity", m.HasProperty("_Density") ? m.GetFloat("_Density") : 1.0f);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, cache_->Texture(m.mainTexture().get()));
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, cache_->Texture(m.GetTexture("_EmissionMap").get()));
      // An opaque material in the transparent list is still blended; in the opaque list blending
      // stays off whatever the material says.
      SetBlend(transparent ? (m.blend == BlendMode::Opaque ? BlendMode::Transparent : m.blend) : BlendMode::Opaque);
      if (m.doubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
    }
    // Reach is worked out per item, so lamps are sent even when the material has not changed.
    if (lamps.count > 0) {
      current->Set("uLampCount", lamps.count);
      for (int i = 0; i < lamps.count; ++i) {
        const LightInfo& l = frame.lamps[static_cast<std::size_t>(lamps.index[static_cast<std::size_t>(i)])];
        // The spare fourth components carry range and cone cosine, and intensity is multiplied
        // into the colour beforehand.
        current->SetAt("uLampPosition", i, Vec4(l.position, l.range));
        current->SetAt("uLampColor", i, Vec4(Vec3(l.color) * l.intensity, 1.0f));
        current->SetAt("uLampDirection", i, Vec4(l.direction, l.spotCos));
      }
    }
    current->Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // scales a normal's x by 0.5.
    current->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    const auto& mesh = cache_->Mesh(*item.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Depth testing is still on from DrawPass, so meshes hide overlays behind them, while overlays
// write no depth themselves.
void GlBackend::DrawOverlays(const CameraPass& pass) {
  if (pass.overlays.empty()) return;
  overlay_.Use();
  overlay_.Set("uViewProjection", pass.view.projection * pass.view.view);
  overlay_.Set("uTexture", 0);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  SetBlend(BlendMode::Transparent);
  glBindVertexArray(cache_->streamVao());
  // glBufferData fills whichever buffer is bound here, so this binding must hold through the loop.
  glBindBuffer(GL_ARRAY_BUFFER, cache_->streamVbo());
  for (const TriangleBatch& batch : pass.overlays) {
    if (batch.vertices.empty()) continue;
    overlay_.Set("uAlphaFromRed", batch.alphaFromRed ? 1 : 0);
    SetBlend(batch.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Texture(batch.texture.get()));
    // Fresh storage for each batch lets the driver keep the old contents for draws still under way
    // instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)), batch.vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Expects the final surface and a full-window viewport, both set by Render. Batches draw in list
// order without depth, so later ones cover earlier ones.
void GlBackend::DrawScreen(const FramePacket& frame) {
  if (frame.screen.empty()) return;
  screen_.Use();
  screen_.Set("uScreenSize", Vec2(frame.width, frame.height));
  screen_.Set("uTexture", 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  SetBlend(BlendMode::Transparent);
  glBindVertexArray(cache_->streamVao());
  glBindBuffer(GL_ARRAY_BUFFER, cache_->streamVbo());
  std::vector<Vertex> vertices;
  for (const ScreenBatch& batch : frame.screen) {
    if (batch.vertices.empty()) continue;
    vertices.clear();
    // Corners are repacked as mesh vertices so that the stream buffer's one layout fits both uses;
    // z and the normal are fillers.
    for (const auto& c : batch.vertices) vertices.push_back(Vertex{Vec3(c.position, 0.0f), Vec3(0, 0, 1), c.uv, c.color});
    screen_.Set("uAlphaFromRed", batch.alphaFromRed ? 1 : 0);
    if (batch.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const int x0 = static_cast<int>(batch.clipMin.x), x1 = static_cast<int>(batch.clipMax.x);
      // Clip rectangles count from the top, GL from the bottom. In a window 1080 high, a clip from
      // y 100 to 300 becomes 780 to 980.
      const int y0 = frame.height - static_cast<int>(batch.clipMax.y), y1 = frame.height - static_cast<int>(batch.clipMin.y);
      // An inverted rectangle gives size zero and draws nothing; a negative size would be a GL
      // error that leaves the old box in place.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      // Otherwise the previous batch's clip would cut this one too.
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Texture(batch.texture.get()));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  }
  glBindVertexArray(0);
  // The blit to the window also obeys the scissor box, so the last batch's clip must not remain.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlBackend::ReleaseUnusedCopies() {
  const std::size_t freed = cache_->FreeUnused(1);
  Log::Info("Low memory: {} GPU copies of meshes and textures freed", freed);
}

Image GlBackend::ReadPixels() {
  // Before the first Render there is no surface, and the result is an empty image.
  if (!final_.fbo) return {};
  Image image{final_.width, final_.height, std::vector<std::uint8_t>(static_cast<std::size_t>(final_.width) * final_.height * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL returns the bottom row first, while callers expect the top row first.
  FlipRows(image);
  return image;
}

}  // namespace platform
