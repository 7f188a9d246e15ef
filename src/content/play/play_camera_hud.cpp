#include "content/play/play_camera_hud.hpp"

#include <array>

#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/event_trigger.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

const Color kCameraButton(0.12f, 0.16f, 0.22f, 0.85f);
const Color kCameraButtonMarked(0.90f, 0.58f, 0.10f, 0.95f);

// Marks the button of the view the player chose, however it was chosen (its button, "next
// view", the C key, the command line).
class CameraViewMarks : public platform::Behaviour {
 public:
  platform::Ref<game::CameraController> camera;
  /// The Driver, Follow and Orbit buttons' faces, by mode number.
  std::array<platform::Ref<ui::Image>, 3> faces;

  void Update() override {
    const game::CameraController* c = camera.get();
    if (!c) return;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      if (ui::Image* face = faces[i].get()) {
        face->color = static_cast<std::size_t>(c->mode) == i ? kCameraButtonMarked : kCameraButton;
      }
    }
  }
};

// A look button: held, the pivot turns away; released, it turns back.
void LookButton(platform::Engine& engine, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                const char* caption, platform::Ref<game::CameraRotate> look, bool right) {
  GameObject* object = Control(engine, name, parent, anchor, position, Vec2(100.0f, kTouchMin));
  Box(object, Color(0.05f, 0.07f, 0.10f, 0.55f));
  auto* trigger = object->AddComponent<ui::EventTrigger>();
  trigger->AddListener(ui::PointerEventKind::kPointerDown, [look, right](ui::PointerEventData&) {
    if (!look) return;
    if (right) look->KeKanan();
    else look->KeKiri();
  });
  trigger->AddListener(ui::PointerEventKind::kPointerUp, [look, right](ui::PointerEventData&) {
    if (!look) return;
    if (right) look->NoKanan();
    else look->NoKiri();
  });
  Label(engine, object, "Text", caption, 30, kUiWhite);
}

}  // namespace

void BuildPlayCameraHud(platform::Engine& engine, game::GameManager& gm, game::CameraController& controller,
                        game::CameraRotate& look) {
  GameObject* top = gm.PanelTopMenu.get();
  if (!top) {
    platform::Log::Error("The drive's HUD has no top bar; the camera buttons are left out");
    return;
  }
  const platform::Ref<game::CameraController> camera(&controller);
  using Pick = void (*)(game::CameraController&);
  auto mode_button = [&](const char* name, float x, const char* caption, Pick pick) {
    return ButtonAt(engine, name, top, Vec2(1.0f, 0.0f), Vec2(x, -44.0f), Vec2(96.0f, 80.0f), caption,
             [camera, pick] {
               game::SndPlayer::playClick();
               if (game::CameraController* c = camera.get()) pick(*c);
             },
             kCameraButton);
  };
  auto* marks = top->AddComponent<CameraViewMarks>();
  marks->camera = camera;
  marks->faces = {
      mode_button("TombolCameraSopir", -358.0f, "Driver", [](game::CameraController& c) { c.CameraSopir(); })
          ->GetComponent<ui::Image>(),
      mode_button("TombolCameraFollow", -256.0f, "Follow", [](game::CameraController& c) { c.CameraFollow(); })
          ->GetComponent<ui::Image>(),
      mode_button("TombolCameraOrbit", -154.0f, "Orbit", [](game::CameraController& c) { c.CameraOrbit(); })
          ->GetComponent<ui::Image>()};
  marks->Update();
  mode_button("TombolCameraNext", -52.0f, "View >", [](game::CameraController& c) { c.NextCameraMode(); });

  // The look buttons sit side by side at the bottom middle, between the wheel and the pedals,
  // under the fade and the panels.
  platform::Transform* canvas = top->transform().parent();
  GameObject* looks = View(engine.CreateGameObject("CameraLooks", canvas), "Looks");
  looks->AddComponent<ui::RectTransform>()->Stretch();
  looks->transform().SetSiblingIndex(top->transform().GetSiblingIndex() + 1);
  const platform::Ref<game::CameraRotate> pivot(&look);
  // Low at the bottom centre, clear of the cabin's dials above them.
  LookButton(engine, "TombolLihatKiri", looks, Vec2(0.5f, 0.0f), Vec2(-55.0f, 46.0f), "<<", pivot, false);
  LookButton(engine, "TombolLihatKanan", looks, Vec2(0.5f, 0.0f), Vec2(55.0f, 46.0f), ">>", pivot, true);
  looks->SetActive(controller.mode == game::CameraController::Mode::Driver);
  controller.CameraLooks = looks;
}

}  // namespace content
