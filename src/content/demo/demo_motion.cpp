#include "content/demo/demo_motion.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/image.hpp"

namespace content {

void DemoMotion::Update() {
  const auto t = static_cast<float>(engine().time().time);
  if (box) box->transform().SetLocalEulerAngles(platform::Vec3(0.0f, 30.0f + t * 20.0f, 0.0f));
  if (sign) {
    // Four frames stacked in the sheet, top frame first, four per second.
    const int frame = static_cast<int>(t * 4.0f) % 4;
    sign->SetVector("_EmissionMapScaleOffset", platform::Vec4(1.0f, 0.25f, 0.0f, 0.75f - 0.25f * static_cast<float>(frame)));
  }
  if (loadingBar) loadingBar->SetFillAmount(std::fmod(0.6f + t / 6.0f, 1.0f));
}

}  // namespace content
