#include "content/vehicles/vehicle_body.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "content/liveries/livery_atlas.hpp"
#include "platform/math/color.hpp"
#include "platform/render/mesh_builder.hpp"

namespace content {
namespace {

using platform::Color;
using platform::MeshBuilder;
using platform::Vec3;

const Color kGlass(0.13f, 0.2f, 0.28f, 1.0f);
const Color kDark(0.08f, 0.08f, 0.09f, 1.0f);
const Color kChrome(0.7f, 0.72f, 0.74f, 1.0f);
// The inside, as seen through the windows from outside.
const Color kInside(0.07f, 0.075f, 0.085f, 1.0f);

// The shell being built: boxes in the body's paint or stripe colour go to the painted part
// (white, to be coloured by the livery), the rest keeps its colour.
class BodyBuilder {
 public:
  explicit BodyBuilder(const VehicleLook& look) : paint_(look.paint), stripe_(look.stripe) {}

  void AddBox(const Vec3& center, const Vec3& size, const Color& color) {
    if (color == paint_ || color == stripe_) painted.AddBox(center, size, Color(1.0f));
    else solid.AddBox(center, size, color);
  }

  MeshBuilder solid, painted, glass;

 private:
  Color paint_, stripe_;
};

// A box from corner `lo` to corner `hi`.
void Span(BodyBuilder& b, const Vec3& lo, const Vec3& hi, const Color& color) {
  b.AddBox((lo + hi) * 0.5f, hi - lo, color);
}
void Span(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const Color& color) {
  b.AddBox((lo + hi) * 0.5f, hi - lo, color);
}

// The lower band of the body, from `rear` to `front`, cut open over every wheel.
void Skirt(BodyBuilder& b, const platform::VehicleTuning& tuning, float halfWidth, float bottom, float top, float rear,
           float front, const Color& color) {
  std::vector<float> wheels;
  for (const platform::AxleTuning& axle : tuning.axles) wheels.push_back(axle.z);
  std::sort(wheels.begin(), wheels.end());
  const float arch = tuning.wheelRadius + 0.12f;
  float z = rear;
  for (const float w : wheels) {
    if (w - arch > z) Span(b, Vec3(-halfWidth, bottom, z), Vec3(halfWidth, top, w - arch), color);
    // Above the arch the band closes over the tyre.
    const float arch_top = std::max(bottom, tuning.connectionHeight - tuning.suspensionDistance + tuning.wheelRadius + 0.1f);
    if (top > arch_top) Span(b, Vec3(-halfWidth, arch_top, w - arch), Vec3(halfWidth, top, w + arch), color);
    z = std::max(z, w + arch);
  }
  if (front > z) Span(b, Vec3(-halfWidth, bottom, z), Vec3(halfWidth, top, front), color);
}

// A thin outer skin on both sides between z0 and z1, from `outer` inward by `depth`.
void SideSkin(BodyBuilder& b, float outer, float depth, float y0, float y1, float z0, float z1, const Color& color) {
  if (z1 <= z0 || y1 <= y0) return;
  Span(b, Vec3(-outer, y0, z0), Vec3(-outer + depth, y1, z1), color);
  Span(b, Vec3(outer - depth, y0, z0), Vec3(outer, y1, z1), color);
}

// A frame around an opening of a face across the body (between z0 and z1): the strips left and
// right of |x| > halfOpening, and below and above the opening.
void FaceFrame(BodyBuilder& b, float w, float halfOpening, float y0, float yOpen0, float yOpen1, float y1, float z0,
               float z1, const Color& color) {
  Span(b, Vec3(-w, y0, z0), Vec3(-halfOpening, y1, z1), color);
  Span(b, Vec3(halfOpening, y0, z0), Vec3(w, y1, z1), color);
  Span(b, Vec3(-halfOpening, y0, z0), Vec3(halfOpening, yOpen0, z1), color);
  Span(b, Vec3(-halfOpening, yOpen1, z0), Vec3(halfOpening, y1, z1), color);
}

// Side windows as a row of panes on both sides, between z0 and z1.
void WindowRow(MeshBuilder& g, float halfWidth, float y0, float y1, float z0, float z1, int panes) {
  const float step = (z1 - z0) / static_cast<float>(panes);
  for (int i = 0; i < panes; ++i) {
    const float a = z0 + step * static_cast<float>(i) + 0.06f;
    const float c = z0 + step * static_cast<float>(i + 1) - 0.06f;
    // One thin pane on each side, so that nothing of it crosses the inside.
    Span(g, Vec3(-halfWidth - 0.02f, y0, a), Vec3(-halfWidth + 0.01f, y1, c), kGlass);
    Span(g, Vec3(halfWidth - 0.01f, y0, a), Vec3(halfWidth + 0.02f, y1, c), kGlass);
  }
}

void Bus(BodyBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& t, const VehicleFrame& f) {
  const float w = f.halfWidth;
  const float belt = f.windscreenBottom;
  const bool coach = look.style == BodyStyle::Coach;
  Skirt(b, t, w, f.bottom, belt - 0.25f, f.rear, f.front, look.paint);
  Span(b, Vec3(-w, belt - 0.25f, f.rear), Vec3(w, belt, f.front), look.stripe);
  // The window band: a painted skin around the windows with pillars between the panes; the roof.
  const int panes = coach ? 7 : 5;
  const float row0 = f.rear + 0.5f, row1 = f.front - 1.4f;
  const float win0 = belt + 0.08f, win1 = f.top - 0.35f;
  // The passengers' floor and the roof lining: the inside is open, so that boarded passengers
  // show through the windows.
  Span(b, Vec3(-w + 0.04f, belt, f.rear), Vec3(w - 0.04f, belt + 0.01f, f.front - 0.05f), kInside);
  Span(b, Vec3(-w + 0.04f, f.top - 0.27f, f.rear), Vec3(w - 0.04f, f.top - 0.25f, f.front - 0.05f), Color(0.78f, 0.78f, 0.74f, 1.0f));
  Span(b, Vec3(-w, f.top - 0.25f, f.rear), Vec3(w, f.top, f.front), look.paint);
  WindowRow(g, w - 0.04f, win0, win1, row0, row1, panes);
  SideSkin(b, w, 0.035f, belt, win0, f.rear, f.front - 0.05f, look.paint);
  SideSkin(b, w, 0.035f, win1, f.top - 0.25f, f.rear, f.front - 0.05f, look.paint);
  SideSkin(b, w, 0.035f, win0, win1, f.rear, row0 + 0.06f, look.paint);
  const float step = (row1 - row0) / static_cast<float>(panes);
  for (int i = 1; i <= panes; ++i) {
    const float gap = row0 + step * static_cast<float>(i);
    // The last gap runs on to the doors (front - 1.45); between doors and windscreen, the corner pillar.
    SideSkin(b, w, 0.035f, win0, win1, gap - 0.06f, i == panes ? f.front - 1.45f : gap + 0.06f, look.paint);
  }
  SideSkin(b, w, 0.035f, win0, win1, f.front - 0.35f, f.front - 0.05f, look.paint);
  FaceFrame(b, w, w - 0.12f, belt, belt + 0.05f, f.top - 0.45f, f.top - 0.25f, f.front - 0.05f, f.front - 0.01f, look.paint);
  FaceFrame(b, w, w - 0.25f, belt, belt + 0.35f, f.top - 0.45f, f.top - 0.25f, f.rear - 0.02f, f.rear, look.paint);
  // Windscreen, rear window and the destination board above the windscreen.
  Span(g, Vec3(-w + 0.12f, belt + 0.05f, f.front - 0.08f), Vec3(w - 0.12f, f.top - 0.45f, f.front + 0.02f), kGlass);
  Span(b, Vec3(-w + 0.25f, f.top - 0.42f, f.front - 0.08f), Vec3(w - 0.25f, f.top - 0.28f, f.front + 0.03f), kDark);
  Span(g, Vec3(-w + 0.25f, belt + 0.35f, f.rear - 0.03f), Vec3(w - 0.25f, f.top - 0.45f, f.rear + 0.08f), kGlass);
  // The bumpers are body-kit parts of their own.
  if (coach) {
    // Luggage bay lines, a roof air-conditioning unit and chrome grille.
    for (const float z : {-1.5f, 0.5f, 2.5f}) {
      Span(b, Vec3(-w - 0.03f, f.bottom + 0.1f, z - 0.02f), Vec3(w + 0.03f, belt - 0.35f, z + 0.02f), kDark);
    }
    Span(b, Vec3(-0.8f, f.top, -2.5f), Vec3(0.8f, f.top + 0.28f, 1.0f), Color(0.85f, 0.86f, 0.88f, 1.0f));
    Span(b, Vec3(-0.7f, f.bottom + 0.45f, f.front), Vec3(0.7f, f.bottom + 0.75f, f.front + 0.05f), kChrome);
  } else {
    // Two roof hatches and a low step by the front door.
    for (const float z : {-2.0f, 2.0f}) Span(b, Vec3(-0.5f, f.top, z - 0.4f), Vec3(0.5f, f.top + 0.1f, z + 0.4f), look.trim);
  }
}

void Cab(BodyBuilder& b, MeshBuilder& g, const VehicleLook& look, const VehicleFrame& f) {
  const float w = f.halfWidth;
  const float belt = f.windscreenBottom;
  // The dark inside behind the glass (not drawn from inside), and the painted skin around the windows.
  Span(b, Vec3(-w, belt, f.cabRear), Vec3(w, f.cabTop, f.front - 0.35f), kInside);
  Span(b, Vec3(-w, f.cabTop - 0.02f, f.cabRear), Vec3(w, f.cabTop + 0.01f, f.front - 0.35f), look.paint);
  SideSkin(b, w + 0.01f, 0.04f, belt, belt + 0.1f, f.cabRear, f.front - 0.35f, look.paint);
  SideSkin(b, w + 0.01f, 0.04f, f.cabTop - 0.12f, f.cabTop, f.cabRear, f.front - 0.35f, look.paint);
  SideSkin(b, w + 0.01f, 0.04f, belt + 0.1f, f.cabTop - 0.12f, f.cabRear, f.cabRear + 0.2f, look.paint);
  SideSkin(b, w + 0.01f, 0.04f, belt + 0.1f, f.cabTop - 0.12f, f.front - 0.5f, f.front - 0.35f, look.paint);
  FaceFrame(b, w, w - 0.1f, belt, belt + 0.08f, f.cabTop - 0.1f, f.cabTop, f.front - 0.36f, f.front - 0.33f, look.paint);
  Span(b, Vec3(-w, belt, f.cabRear - 0.01f), Vec3(w, f.cabTop, f.cabRear + 0.01f), look.paint);
  // Windscreen, side windows, grille.
  Span(g, Vec3(-w + 0.1f, belt + 0.08f, f.front - 0.4f), Vec3(w - 0.1f, f.cabTop - 0.1f, f.front - 0.3f), kGlass);
  WindowRow(g, w, belt + 0.1f, f.cabTop - 0.12f, f.cabRear + 0.14f, f.front - 0.44f, 1);
  Span(b, Vec3(-w + 0.3f, f.bottom + 0.4f, f.front - 0.02f), Vec3(w - 0.3f, belt - 0.05f, f.front + 0.03f), kChrome);
  // The bumper is a body-kit part of its own.
}

void Truck(BodyBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& t, const VehicleFrame& f) {
  const float w = f.halfWidth;
  Skirt(b, t, w, f.bottom, f.windscreenBottom, f.cabRear, f.front, look.paint);
  Cab(b, g, look, f);
  // Chassis rails under the box, the box itself with a stripe, and a rear bumper bar.
  const float box_front = f.cabRear - 0.25f;
  Span(b, Vec3(-0.5f, f.bottom - 0.05f, f.rear), Vec3(0.5f, f.bottom + 0.25f, f.cabRear), kDark);
  Skirt(b, t, w, f.bottom + 0.25f, f.bottom + 0.5f, f.rear, box_front, look.trim);
  Span(b, Vec3(-w - 0.05f, f.bottom + 0.5f, f.rear), Vec3(w + 0.05f, f.top, box_front), look.stripe);
  Span(b, Vec3(-w - 0.07f, f.bottom + 1.1f, f.rear + 0.3f), Vec3(w + 0.07f, f.bottom + 1.4f, box_front - 0.3f), look.paint);
  // The rear bumper bar is a body-kit part of its own.
}

void Pickup(BodyBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& t, const VehicleFrame& f) {
  const float w = f.halfWidth;
  const float bed_top = f.windscreenBottom + 0.05f;
  Skirt(b, t, w, f.bottom, f.windscreenBottom, f.rear, f.front - 0.35f, look.paint);
  // The bonnet slopes a little lower than the belt line.
  Span(b, Vec3(-w, f.bottom, f.front - 0.35f), Vec3(w, f.windscreenBottom - 0.05f, f.front), look.paint);
  Cab(b, g, look, f);
  // The open bed: floor, two sides and a front wall; the tailgate is a door of its own.
  Span(b, Vec3(-w + 0.08f, f.bottom + 0.2f, f.rear), Vec3(w - 0.08f, f.bottom + 0.3f, f.cabRear), kDark);
  Span(b, Vec3(-w, f.windscreenBottom - 0.1f, f.rear), Vec3(-w + 0.08f, bed_top, f.cabRear), look.paint);
  Span(b, Vec3(w - 0.08f, f.windscreenBottom - 0.1f, f.rear), Vec3(w, bed_top, f.cabRear), look.paint);
  // A roll bar behind the cab.
  Span(b, Vec3(-w + 0.05f, bed_top, f.cabRear - 0.15f), Vec3(-w + 0.12f, f.cabTop + 0.05f, f.cabRear - 0.08f), kChrome);
  Span(b, Vec3(w - 0.12f, bed_top, f.cabRear - 0.15f), Vec3(w - 0.05f, f.cabTop + 0.05f, f.cabRear - 0.08f), kChrome);
  Span(b, Vec3(-w + 0.05f, f.cabTop, f.cabRear - 0.15f), Vec3(w - 0.05f, f.cabTop + 0.07f, f.cabRear - 0.08f), kChrome);
  // The rear bumper is a body-kit part of its own.
}

}  // namespace

VehicleFrame FrameOf(const VehicleLook& look, const platform::VehicleTuning& tuning) {
  VehicleFrame f;
  f.halfWidth = tuning.chassisSize.x * 0.5f;
  f.bottom = tuning.chassisCenter.y - tuning.chassisSize.y * 0.5f;
  f.top = tuning.chassisCenter.y + tuning.chassisSize.y * 0.5f;
  f.front = tuning.chassisCenter.z + tuning.chassisSize.z * 0.5f;
  f.rear = tuning.chassisCenter.z - tuning.chassisSize.z * 0.5f;
  const bool bus = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach;
  f.cabTop = bus ? f.top : std::min(f.top, look.cabHeight);
  f.cabRear = bus ? f.front : f.front - look.cabLength;
  f.windscreenBottom = bus ? f.bottom + (look.style == BodyStyle::Coach ? 1.15f : 0.75f) : f.bottom + 0.75f;
  f.driverSide = 1.0f;
  return f;
}

namespace {

// The shell: its painted part, the rest of the body and the glass.
BodyBuilder Shell(const VehicleLook& look, const platform::VehicleTuning& tuning, const VehicleFrame& frame) {
  BodyBuilder b(look);
  switch (look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach: Bus(b, b.glass, look, tuning, frame); break;
    case BodyStyle::BoxTruck: Truck(b, b.glass, look, tuning, frame); break;
    case BodyStyle::Pickup: Pickup(b, b.glass, look, tuning, frame); break;
  }
  return b;
}

// The same triangles with every corner's texture coordinate set by `uv`.
std::shared_ptr<platform::Mesh> Mapped(const std::shared_ptr<platform::Mesh>& mesh,
                                       const std::function<platform::Vec2(const platform::Vertex&)>& uv) {
  std::vector<platform::Vertex> vertices = mesh->vertices();
  for (platform::Vertex& v : vertices) v.uv = uv(v);
  return std::make_shared<platform::Mesh>(mesh->name(), std::move(vertices), mesh->indices());
}

}  // namespace

std::shared_ptr<platform::Mesh> VehicleBodyMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                const VehicleFrame& frame) {
  return Shell(look, tuning, frame).solid.Build("Vehicle/" + look.name + "/Body");
}

std::shared_ptr<platform::Mesh> VehiclePaintMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                 const VehicleFrame& frame) {
  return Mapped(Shell(look, tuning, frame).painted.Build("Vehicle/" + look.name + "/Paint"),
                [&](const platform::Vertex& v) { return LiveryUV(frame, v.position, v.normal); });
}

std::shared_ptr<platform::Mesh> VehicleGlassMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                 const VehicleFrame& frame) {
  return Mapped(Shell(look, tuning, frame).glass.Build("Vehicle/" + look.name + "/Glass"),
                [](const platform::Vertex&) { return LiveryGlassUV(); });
}

}  // namespace content
