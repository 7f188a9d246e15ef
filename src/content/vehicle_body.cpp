#include "content/vehicle_body.hpp"

#include <algorithm>
#include <vector>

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

// A box from corner `lo` to corner `hi`.
void Span(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const Color& color) {
  b.AddBox((lo + hi) * 0.5f, hi - lo, color);
}

// The lower band of the body, from `rear` to `front`, cut open over every wheel.
void Skirt(MeshBuilder& b, const platform::VehicleTuning& tuning, float halfWidth, float bottom, float top, float rear,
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

void Bus(MeshBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& t, const VehicleFrame& f) {
  const float w = f.halfWidth;
  const float belt = f.windscreenBottom;
  const bool coach = look.style == BodyStyle::Coach;
  Skirt(b, t, w, f.bottom, belt - 0.25f, f.rear, f.front, look.paint);
  Span(b, Vec3(-w, belt - 0.25f, f.rear), Vec3(w, belt, f.front), look.stripe);
  // Pillars and roof: a slightly narrower box behind the window band.
  Span(b, Vec3(-w + 0.04f, belt, f.rear), Vec3(w - 0.04f, f.top - 0.25f, f.front - 0.05f), look.paint);
  Span(b, Vec3(-w, f.top - 0.25f, f.rear), Vec3(w, f.top, f.front), look.paint);
  WindowRow(g, w - 0.04f, belt + 0.08f, f.top - 0.35f, f.rear + 0.5f, f.front - 1.4f, coach ? 7 : 5);
  // Windscreen, rear window and the destination board above the windscreen.
  Span(g, Vec3(-w + 0.12f, belt + 0.05f, f.front - 0.08f), Vec3(w - 0.12f, f.top - 0.45f, f.front + 0.02f), kGlass);
  Span(b, Vec3(-w + 0.25f, f.top - 0.42f, f.front - 0.08f), Vec3(w - 0.25f, f.top - 0.28f, f.front + 0.03f), kDark);
  Span(g, Vec3(-w + 0.25f, belt + 0.35f, f.rear - 0.03f), Vec3(w - 0.25f, f.top - 0.45f, f.rear + 0.08f), kGlass);
  // Bumpers.
  Span(b, Vec3(-w - 0.02f, f.bottom, f.front), Vec3(w + 0.02f, f.bottom + 0.35f, f.front + 0.12f), look.trim);
  Span(b, Vec3(-w - 0.02f, f.bottom, f.rear - 0.12f), Vec3(w + 0.02f, f.bottom + 0.35f, f.rear), look.trim);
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

void Cab(MeshBuilder& b, MeshBuilder& g, const VehicleLook& look, const VehicleFrame& f) {
  const float w = f.halfWidth;
  const float belt = f.windscreenBottom;
  Span(b, Vec3(-w, belt, f.cabRear), Vec3(w, f.cabTop, f.front - 0.35f), look.paint);
  // Windscreen, side windows, grille, bumper.
  Span(g, Vec3(-w + 0.1f, belt + 0.08f, f.front - 0.4f), Vec3(w - 0.1f, f.cabTop - 0.1f, f.front - 0.3f), kGlass);
  WindowRow(g, w, belt + 0.1f, f.cabTop - 0.12f, f.cabRear + 0.14f, f.front - 0.44f, 1);
  Span(b, Vec3(-w + 0.3f, f.bottom + 0.4f, f.front - 0.02f), Vec3(w - 0.3f, belt - 0.05f, f.front + 0.03f), kChrome);
  Span(b, Vec3(-w - 0.03f, f.bottom, f.front - 0.05f), Vec3(w + 0.03f, f.bottom + 0.3f, f.front + 0.12f), look.trim);
}

void Truck(MeshBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& t, const VehicleFrame& f) {
  const float w = f.halfWidth;
  Skirt(b, t, w, f.bottom, f.windscreenBottom, f.cabRear, f.front, look.paint);
  Cab(b, g, look, f);
  // Chassis rails under the box, the box itself with a stripe, and a rear bumper bar.
  const float box_front = f.cabRear - 0.25f;
  Span(b, Vec3(-0.5f, f.bottom - 0.05f, f.rear), Vec3(0.5f, f.bottom + 0.25f, f.cabRear), kDark);
  Skirt(b, t, w, f.bottom + 0.25f, f.bottom + 0.5f, f.rear, box_front, look.trim);
  Span(b, Vec3(-w - 0.05f, f.bottom + 0.5f, f.rear), Vec3(w + 0.05f, f.top, box_front), look.stripe);
  Span(b, Vec3(-w - 0.07f, f.bottom + 1.1f, f.rear + 0.3f), Vec3(w + 0.07f, f.bottom + 1.4f, box_front - 0.3f), look.paint);
  Span(b, Vec3(-w, f.bottom - 0.1f, f.rear - 0.1f), Vec3(w, f.bottom + 0.1f, f.rear), look.trim);
}

void Pickup(MeshBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& t, const VehicleFrame& f) {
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
  Span(b, Vec3(-w - 0.03f, f.bottom, f.rear - 0.1f), Vec3(w + 0.03f, f.bottom + 0.25f, f.rear), look.trim);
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

// The shell in two parts: the painted body `b` and the glass `g`.
void Shell(MeshBuilder& b, MeshBuilder& g, const VehicleLook& look, const platform::VehicleTuning& tuning,
           const VehicleFrame& frame) {
  switch (look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach: Bus(b, g, look, tuning, frame); break;
    case BodyStyle::BoxTruck: Truck(b, g, look, tuning, frame); break;
    case BodyStyle::Pickup: Pickup(b, g, look, tuning, frame); break;
  }
}

}  // namespace

std::shared_ptr<platform::Mesh> VehicleBodyMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                const VehicleFrame& frame) {
  MeshBuilder b, g;
  Shell(b, g, look, tuning, frame);
  return b.Build("Vehicle/" + look.name + "/Body");
}

std::shared_ptr<platform::Mesh> VehicleGlassMesh(const VehicleLook& look, const platform::VehicleTuning& tuning,
                                                 const VehicleFrame& frame) {
  MeshBuilder b, g;
  Shell(b, g, look, tuning, frame);
  return g.Build("Vehicle/" + look.name + "/Glass");
}

}  // namespace content
