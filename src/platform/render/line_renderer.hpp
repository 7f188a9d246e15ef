#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"

namespace platform {

/// How a line's band is turned about its own length.
enum class LineAlignment {
  /// Faces the camera.
  View,
  /// Lies flat, facing up (a strip on the ground seen the same from every camera).
  Flat,
};

/// A polyline drawn as a flat band, with a width and colour blended from its start to its end.
class LineRenderer : public Behaviour {
 public:
  /// The points, in world space (or in the object's space when not useWorldSpace).
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  float startWidth = 0.2f;
  float endWidth = 0.2f;
  Color startColor{1.0f};
  Color endColor{1.0f};
  LineAlignment alignment = LineAlignment::View;

  /// Replaces the points.
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  std::size_t positionCount() const { return positions.size(); }
  /// The same width at both ends.
  void SetWidth(float width) { startWidth = endWidth = width; }
  /// The same colour at both ends.
  void SetColor(const Color& color) { startColor = endColor = color; }

  /// Lists the line for drawing while it is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename T>
  friend class Registry;
  int registry_slot_ = -1;
};

}  // namespace platform
