#pragma once

// The part of a canvas clear of the screen's cut-outs and rounded corners. A control with a
// SafeArea takes the screen's safe rectangle at every layout, whatever its RectTransform says;
// controls anchored to its edges and corners stay in view on every phone. It belongs on a
// direct child of a canvas (or of a control that covers the canvas). Backdrops and fades that
// are meant to cover the whole screen stay outside it.

#include "platform/engine/component.hpp"

namespace platform::ui {

class SafeArea : public Component {};

}  // namespace platform::ui
