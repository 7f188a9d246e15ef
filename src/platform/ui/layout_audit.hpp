#pragma once

// The layout audit: every screen and panel of the loaded canvases laid out as if shown, for a
// window size and a screen's diagonal, and what a player's thumb would find wrong there:
// controls that take touches reaching outside the screen's safe area (captions too), two such
// controls overlapping, and the smallest one's short side in millimetres.
//
// What counts as a screen or panel:
// - an object with a LayoutView and no group, or with a Modal: shown one at a time over the rest
//   (menu screens, popups, the pause panel). Controls under its full-screen backdrop are left out
//   while it is shown, as no touch reaches them;
// - an object with a LayoutView of a group: a part that comes and goes on its own (a driving
//   control layout, a gear's pedal, a context button, a folding panel). Every layout of the audit
//   shows them all; controls under two different views of one group are never compared, since
//   one group's views are never shown together (a group of one view is simply always compared).
// A control takes touches when a component on it answers the pointer (buttons, triggers, lists)
// or is a TouchTarget, and its own graphic catches the pointer.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Engine;
}

namespace platform::ui {

/// Marks a screen or panel for the audit (see above).
class LayoutView : public Component {
 public:
  /// Empty: shown on its own over the rest. Named: always shown, exclusive within the group.
  std::string group;
};

/// Mixed into a behaviour that makes its control take touches without answering pointer events
/// itself (it hands them to a trigger it adds when it wakes).
class TouchTarget {
 public:
  virtual ~TouchTarget() = default;
};

struct LayoutAuditResult {
  /// Window pixels audited.
  Vec2 size{0.0f};
  /// Screens and panels laid out (each view on its own, and the rest with none shown).
  int audited = 0;
  /// Names of controls and captions partly outside the screen or its safe area, sorted.
  std::vector<std::string> outside;
  /// Pairs of overlapping touch controls, each pair and the list sorted.
  std::vector<std::pair<std::string, std::string>> overlapping;
  /// The smallest touch control's short side in millimetres, and its name; unset with none.
  std::optional<float> smallestTargetMm;
  std::string smallestTarget;

  /// Adds another audit's findings (another scene's).
  void Merge(const LayoutAuditResult& other);
};

/// Pixels per millimetre of a screen of that size whose diagonal is `diagonalInches`.
float PixelsPerMillimetre(Vec2 screenPixels, float diagonalInches);

/// Audits every canvas of the engine for a window of screenPixels with the screen's safe insets
/// on a screen of `diagonalInches`. Nothing is activated; the UI is laid out again for the
/// current window (ui::Screen) afterwards.
LayoutAuditResult AuditLayout(Engine& engine, Vec2 screenPixels, float diagonalInches);

}  // namespace platform::ui
