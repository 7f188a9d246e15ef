/*
 * Turns the state of the render world into one FramePacket per frame and passes it to the backend.
 * Draw copies the quality and settings first, builds a pass for each camera that is due, then
 * gathers lights and the shadow pass around a main camera, and last fills the 2D layer. Lines,
 * texts and particles become world-space triangles on the CPU, rebuilt for each pass because
 * culling masks and camera-facing quads depend on the view. The packet is a member that is reused,
 * so each step clears or overwrites what the last frame left in it.
 */
#include "platform/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/text/font.hpp"
#include "platform/text/text_layout.hpp"

namespace platform {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), world_(RenderWorld::Of(engine)), backend_(std::move(backend)) {
  if (!backend_) {
    Log::Error("No drawing backend was given; drawing nothing");
    backend_ = std::make_unique<NullBackend>();
  }
  engine_.AddSystem(this);
}

// The engine was given a raw pointer to this object, so it has to be taken back before the object
// goes.
RenderSystem::~RenderSystem() { engine_.RemoveSystem(this); }

void RenderSystem::SetSurfaceSize(int width, int height) {
  // A window reported as 0 by 0 becomes 1 by 1, so the sizes used for the aspect ratio stay
  // positive.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void RenderSystem::OnAppEvent(AppEvent event) {
  if (event == AppEvent::LowMemory) backend_->ReleaseUnusedCopies();
}

void RenderSystem::Draw() {
  packet_.width = width_;
  packet_.height = height_;
  packet_.quality = QualityForLevel(engine_.qualityLevel());
  packet_.settings = world_.settings;
  packet_.time = engine_.time().time;
  // BuildShadows can return without writing a pass, so last frame's shadows have to be dropped
  // here.
  packet_.shadows.reset();

  // A copy, because the filter and the sort below change it and the world's own list must stay as
  // it is.
  std::vector<Camera*> cameras = world_.cameras.items();
  // A target camera between its drawing frames leaves its texture as it was.
  const std::int64_t frame = engine_.time().frameCount;
  std::erase_if(cameras, [frame](Camera* camera) {
    if (!camera->targetTexture) return false;
    const std::optional<std::int64_t> last = camera->last_drawn_frame_;
    // With a renderInterval of 3, a camera drawn at frame 10 skips 11 and 12 and draws again at
    // 13. A camera that has not drawn yet, or whose last frame lies ahead of the current count,
    // draws at once.
    if (last && frame >= *last && frame - *last < std::max(1, camera->renderInterval)) return true;
    camera->last_drawn_frame_ = frame;
    return false;
  });
  // Cameras with a target go first, so their textures are filled before a screen camera shows
  // them. Within each group lower depth draws earlier, and the stable sort keeps list order for
  // equal depths.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  });
  // Passes from the last frame survive the resize, so BuildPass must reset what it appends to,
  // such as the overlays.
  packet_.passes.resize(cameras.size());
  for (std::size_t i = 0; i < cameras.size(); ++i) BuildPass(*cameras[i], packet_.passes[i]);

  // Lamps and the shadow volume follow the first camera that draws to the screen.
  const CameraPass* main = nullptr;
  for (const CameraPass& pass : packet_.passes) {
    if (!pass.target) {
      main = &pass;
      break;
    }
  }
  // When no camera draws to the screen, the first pass stands in; with no passes at all, lamps are
  // ranked from the origin and no shadows are built.
  if (!main && !packet_.passes.empty()) main = &packet_.passes.front();
  // Must run before BuildShadows, which reads the sun stored in the packet.
  GatherLights(main ? main->view.eye : Vec3(0.0f));
  if (main) BuildShadows(*main);

  packet_.screen.clear();
  if (screen_source_) screen_source_(packet_.screen, surfaceSize());
  backend_->Render(packet_);
}

void RenderSystem::BuildPass(Camera& camera, CameraPass& pass) {
  const float w = camera.targetTexture ? static_cast<float>(camera.targetTexture->width()) : static_cast<float>(width_);
  const float h = camera.targetTexture ? static_cast<float>(camera.targetTexture->height()) : static_cast<float>(height_);
  // The aspect is that of the camera's part of the surface: half the width of 1280 by 720 gives
  // 640 / 720, about 0.89. It is set before the projection matrix is read below.
  camera.SetAspect((w * camera.rect.width) / std::max(1.0f, h * camera.rect.height));
  // Runs before the matrices and position are read, so changes the callback makes to the camera
  // count in this same frame.
  if (camera.onPreCull) camera.onPreCull(camera);
  pass.view.view = camera.worldToCameraMatrix();
  pass.view.projection = camera.projectionMatrix();
  pass.view.eye = camera.transform().position();
  // The nearer limit wins: a far plane of 1000 at the lowest quality level, which allows 200,
  // gives 200.
  pass.view.drawDistance = std::min(camera.farClipPlane, packet_.quality.drawDistance);
  pass.view.cullingMask = camera.cullingMask;
  pass.target = camera.targetTexture;
  pass.rect = camera.rect;
  pass.clear = camera.clearFlags;
  pass.background = camera.backgroundColor;
  pass.invertCulling = camera.invertCulling;
  BuildDrawList(world_.renderers.items(), pass.view, pass.list);
  pass.overlays.clear();
  BuildLines(pass.view, pass.overlays);
  BuildTexts(pass.view, pass.overlays);
  BuildParticles(pass.view, pass.overlays);
}

void RenderSystem::BuildParticles(const ViewInfo& view, std::vector<TriangleBatch>& batches) {
  if (world_.particles.size() == 0) return;
  if (!particle_texture_) particle_texture_ = DefaultParticleTexture();
  // glm indexes by column first, so these pick out the rows of the view matrix, which are the
  // camera's axes in world space. The third row points backwards, hence the minus for `forward`.
  const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  const Vec3 forward = -Vec3(view.view[0][2], view.view[1][2], view.view[2][2]);
  // Lit particles take the light a surface facing the sky would.
  const RenderSettings& s = world_.settings;
  Vec3 light = Vec3(s.ambientLight) * s.ambientIntensity;
  if (s.ambientMode == AmbientMode::Skybox && s.skybox && s.skybox->HasProperty("_Exposure")) light *= s.skybox->GetFloat("_Exposure");
  if (const Light* sun = s.sun.get(); sun && sun->isActiveAndEnabled()) light += Vec3(sun->color) * sun->intensity * 0.6f;
  // Capped so that light can darken a particle's colour but not brighten it: ambient 0.45 plus a
  // white sun of intensity 1 makes 1.05, which becomes 1.
  light = glm::min(light, Vec3(1.0f));
  for (ParticleSystem* system : world_.particles.items()) {
    if (system->particleCount() == 0 || !(view.cullingMask & (1u << (system->gameObject().layer() & 31)))) continue;
    const Vec3 to = system->transform().position() - view.eye;
    // Distance is measured to the emitter, not to each particle, so a system is dropped as a
    // whole. Comparing squares saves the root.
    if (glm::dot(to, to) > view.drawDistance * view.drawDistance) continue;
    const std::vector<Particle>& particles = system->particles();
    particle_order_.clear();
    for (std::size_t i = 0; i < particles.size(); ++i) {
      // Depth is measured along the view direction. It is filled in for additive systems too,
      // because the near test below needs it.
      particle_order_.emplace_back(glm::dot(system->WorldPosition(particles[i]) - view.eye, forward), i);
    }
    // Blended particles back to front; glows add up in any order.
    if (system->blend != BlendMode::Additive) {
      std::sort(particle_order_.begin(), particle_order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    // Each system gets its own batch, since texture and blend mode belong to the batch.
    TriangleBatch batch;
    batch.texture = system->texture ? system->texture : particle_texture_;
    batch.blend = system->blend;
    batch.vertices.reserve(particle_order_.size() * 6);
    for (const auto& [depth, index] : particle_order_) {
      // Leaves out particles behind the eye or closer than 0.05 units in front of it.
      if (depth < 0.05f) continue;
      const Particle& p = particles[index];
      const Vec3 centre = system->WorldPosition(p);
      const float half = system->SizeOf(p) * 0.5f;
      Color c = system->ColorOf(p);
      if (system->lit) c = Color(Vec3(c) * light, c.a);
      const Vec3 r = right * half, u = up * half;
      const Vertex a{centre - r - u, -forward, Vec2(0, 0), c}, b{centre + r - u, -forward, Vec2(1, 0), c};
      const Vertex d{centre + r + u, -forward, Vec2(1, 1), c}, e{centre - r + u, -forward, Vec2(0, 1), c};
      // Two triangles share the diagonal from a to d and run counter-clockwise as the camera sees
      // them.
      batch.vertices.insert(batch.vertices.end(), {a, b, d, a, d, e});
    }
    if (!batch.vertices.empty()) batches.push_back(std::move(batch));
  }
}

void RenderSystem::BuildLines(const ViewInfo& view, std::vector<TriangleBatch>& batches) const {
  if (world_.lines.size() == 0) return;
  TriangleBatch batch;
  for (const LineRenderer* line : world_.lines.items()) {
    if (!(view.cullingMask & (1u << (line->gameObject().layer() & 31)))) continue;
    // A copy, so that moving the points to world space and closing the loop leave the component
    // unchanged.
    std::vector<Vec3> points = line->positions;
    if (points.size() < 2) continue;
    if (!line->useWorldSpace) {
      for (Vec3& p : points) p = line->transform().TransformPoint(p);
    }
    // Repeating the first point adds the closing segment: three points become four, with three
    // segments between them.
    if (line->loop) points.push_back(points.front());
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const Vec3 a = points[i], b = points[i + 1];
      const Vec3 along = b - a;
      if (glm::dot(along, along) < 1e-12f) continue;
      // `side` is the direction in which the strip gets its width. Flat lines spread horizontally;
      // the others spread at right angles to the line of sight, so the strip faces the eye. Each
      // segment has a side of its own, and nothing joins neighbours at a bend.
      Vec3 side = line->alignment == LineAlignment::Flat ? glm::cross(along, Vec3(0, 1, 0))
                                                          : glm::cross(along, view.eye - (a + b) * 0.5f);
      // The cross product vanishes when the segment points straight at the eye, so world up is
      // tried instead. A vertical segment fails that as well and takes the X axis, which keeps
      // normalize from dividing by zero.
      if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, Vec3(0, 1, 0));
      if (glm::dot(side, side) < 1e-12f) side = Vec3(1, 0, 0);
      side = glm::normalize(side);
      // Width and colour blend by point index, not by length: with four points, the middle segment
      // runs from 1/3 to 2/3 however long it is.
      const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
      const float wa = glm::mix(line->startWidth, line->endWidth, ta) * 0.5f;
      const float wb = glm::mix(line->startWidth, line->endWidth, tb) * 0.5f;
      const Color ca = glm::mix(line->startColor, line->endColor, ta);
      const Color cb = glm::mix(line->startColor, line->endColor, tb);
      const Vertex v0{a - side * wa, Vec3(0, 1, 0), Vec2(0, 0), ca};
      const Vertex v1{a + side * wa, Vec3(0, 1, 0), Vec2(0, 1), ca};
      const Vertex v2{b + side * wb, Vec3(0, 1, 0), Vec2(1, 1), cb};
      const Vertex v3{b - side * wb, Vec3(0, 1, 0), Vec2(1, 0), cb};
      batch.vertices.insert(batch.vertices.end(), {v0, v1, v2, v0, v2, v3});
    }
  }
  if (!batch.vertices.empty()) batches.push_back(std::move(batch));
}

void RenderSystem::BuildTexts(const ViewInfo& view, std::vector<TriangleBatch>& batches) {
  if (world_.texts.size() == 0) return;
  constexpr float kPixelSize = 48.0f;
  const std::shared_ptr<text::Font> font = text::Font::Default();
  // One batch serves every mesh, as they share the default font and therefore its texture.
  TriangleBatch batch;
  batch.alphaFromRed = true;
  for (const TextMesh* mesh : world_.texts.items()) {
    if (mesh->text.empty() || !(view.cullingMask & (1u << (mesh->gameObject().layer() & 31)))) continue;
    text::LayoutOptions options;
    options.pixelSize = kPixelSize;
    options.wrap = false;
    // Laid out twice: first in a huge box to measure the text, then in a box of exactly that size,
    // so that shorter lines align against the widest one.
    const Vec2 size = text::LayoutText(*font, mesh->text, Vec2(1e6f), options).size;
    // The anchor's value is read as a cell of a 3 by 3 grid, row by row from the top left. Value 5
    // is column 2, row 1; for text of 200 by 60 that puts the origin at (200, 30).
    const int column = static_cast<int>(mesh->anchor) % 3, row = static_cast<int>(mesh->anchor) / 3;
    options.horizontal = column == 0 ? text::HorizontalAlign::kLeft : column == 1 ? text::HorizontalAlign::kCenter : text::HorizontalAlign::kRight;
    const text::TextLayout layout = text::LayoutText(*font, mesh->text, size, options);
    // Makes one line `characterSize` units high before the transform, whatever kPixelSize is: a
    // line height of 60 and a size of 0.5 give 1/120 unit per layout pixel.
    const float scale = mesh->characterSize / std::max(1.0f, font->Metrics(kPixelSize).lineHeight());
    const Vec2 anchor(size.x * 0.5f * static_cast<float>(column), size.y * 0.5f * static_cast<float>(row));
    const Mat4& model = mesh->transform().localToWorldMatrix();
    auto corner = [&](float px, float py, float u, float v) {
      // Layout y grows downwards and local y upwards, so y is subtracted the other way round from
      // x.
      const Vec3 local((px - anchor.x) * scale, (anchor.y - py) * scale, 0.0f);
      // Atlas v runs down from its first row; textures are addressed from the bottom.
      return Vertex{Vec3(model * Vec4(local, 1.0f)), Vec3(0, 0, -1), Vec2(u, 1.0f - v), mesh->color};
    };
    for (const text::GlyphQuad& q : layout.quads) {
      const Vertex a = corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
      const Vertex b = corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
      const Vertex c = corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
      const Vertex d = corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
      batch.vertices.insert(batch.vertices.end(), {a, b, c, a, c, d});
    }
  }
  if (batch.vertices.empty()) return;
  batch.texture = glyph_textures_.For(*font);
  batches.push_back(std::move(batch));
}

void RenderSystem::GatherLights(const Vec3& eye) {
  packet_.sun.reset();
  packet_.lamps.clear();
  Light* sun = world_.settings.sun.get();
  // A disabled sun counts as unset, and the first directional light in the list takes over below.
  if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
  std::vector<std::pair<float, Light*>> lamps;
  for (Light* light : world_.lights.items()) {
    if (light->type == LightType::Directional) {
      // Point lights not marked as detail are taken at every quality level; spot lights and detail
      // lamps need `spotLights`.
      if (!sun) sun = light;
    } else if ((light->type == LightType::Point && !light->detail) || packet_.quality.spotLights) {
      const Vec3 d = light->transform().position() - eye;
      lamps.emplace_back(glm::dot(d, d), light);
    }
  }
  if (sun) {
    packet_.sun = LightInfo{sun->transform().position(), glm::normalize(sun->transform().forward()), sun->color,
                            sun->intensity, 0.0f};
  }
  // Nearest first, so the cap of kMaxFrameLamps drops the farthest lamps.
  std::sort(lamps.begin(), lamps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < lamps.size() && i < kMaxFrameLamps; ++i) {
    const Light& l = *lamps[i].second;
    // Holds the cosine of half the cone angle: 60 degrees gives cos 30, about 0.87. Other lamps
    // get -2, which is below any cosine, so a test against it passes in every direction.
    const float spot = l.type == LightType::Spot ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
    packet_.lamps.push_back(
        LightInfo{l.transform().position(), glm::normalize(l.transform().forward()), l.color, l.intensity, l.range, spot});
  }
}

void RenderSystem::BuildShadows(const CameraPass& main) {
  const Light* sun = world_.settings.sun.get();
  if (!packet_.sun || packet_.quality.shadowMapSize <= 0) return;
  if (sun == nullptr) {
    for (Light* light : world_.lights.items()) {
      if (light->type == LightType::Directional) {
        sun = light;
        break;
      }
    }
  }
  if (!sun || !sun->shadows) return;
  const float reach = packet_.quality.shadowDistance;
  // The covered square sits ahead of the camera, where most of the view is.
  const Vec3 forward = -Vec3(main.view.view[0][2], main.view.view[1][2], main.view.view[2][2]);
  // For a reach of 60 the centre lies 24 units ahead and the square extends 36 to each side, so
  // along the view it covers from 12 behind the eye to 60 ahead when the sun is at right angles to
  // the view.
  const Vec3 center = main.view.eye + forward * (reach * 0.4f);
  const Vec3 dir = packet_.sun->direction;
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical sun
  // switches to Z.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  CameraPass pass;
  // The light's eye stands two reaches back from the centre and the depth range ends at four,
  // which puts the centre midway in depth.
  pass.view.view = glm::lookAt(center - dir * (reach * 2.0f), center, up);
  pass.view.projection = glm::ortho(-reach * 0.6f, reach * 0.6f, -reach * 0.6f, reach * 0.6f, 0.1f, reach * 4.0f);
  pass.view.eye = center - dir * (reach * 2.0f);
  BuildDrawList(world_.renderers.items(), pass.view, pass.list);
  // Only opaque items that cast shadows stay in this pass; transparent ones are dropped
  // altogether.
  std::erase_if(pass.list.opaque, [](const DrawItem& item) { return !item.castShadows; });
  pass.list.transparent.clear();
  packet_.shadows = std::move(pass);
}

}  // namespace platform
