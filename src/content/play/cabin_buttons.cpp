/*
 * Lays out two rows of cabin buttons and wires each to a handler of the drive controller and to a
 * key binding. Button() makes one button and returns its lamp image, which decides who lights it:
 * lamps stored in the controller's own fields are left to the controller, those stored in
 * CabinLamps are recoloured from its flags every frame. The press handlers hold a reference to the
 * controller and do nothing once it is gone.
 */
#include "content/play/cabin_buttons.hpp"

#include <functional>
#include <memory>

#include "content/ui_builder.hpp"
#include "controls/button_key.hpp"
#include "controls/color_img.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
namespace ui = platform::ui;

const Color kCabinButton(0.12f, 0.13f, 0.16f, 0.85f);
const Color kCabinPanel(0.05f, 0.07f, 0.10f, 0.55f);
// The backlight the panel takes while the main lamps are on.
const Color kCabinPanelLit(0.10f, 0.16f, 0.30f, 0.7f);
const Color kLampDark(0.32f, 0.33f, 0.36f, 1.0f);
const Color kLampBlue(0.25f, 0.55f, 1.0f, 1.0f);
const Color kLampRed(1.0f, 0.25f, 0.15f, 1.0f);

constexpr float kWidth = kTouchMin;
constexpr float kHeight = kTouchMin;
// One button plus a gap of 2 to the next.
constexpr float kStep = kWidth + 2.0f;
// Eight buttons a row, the rows hanging under the top bar right of the outside links.
constexpr int kPerRow = 8;
// Eight steps less the gap that would trail the last button.
constexpr float kRowWidth = kStep * kPerRow - 2.0f;
constexpr float kTopBar = 88.0f;
constexpr float kFromLeft = 210.0f;

// The lamps of the buttons that no dashboard icon of the drive controller stands for: they
// follow the controller's flags.
class CabinLamps : public platform::Behaviour {
 public:
  Ref<game::GameManager> manager;
  Ref<ui::Image> hazard, strobe, wiper, doorLeft, doorRight, doorTop, doorBottom;
  platform::Color dark = kLampDark;

  // Polls the flags rather than being told of changes, so a lamp stays right whoever switched the
  // device. Without a controller the lamps keep their last colours.
  void Update() override {
    const game::GameManager* gm = manager.get();
    if (!gm) return;
    Light(hazard, gm->isHazard, kLampRed);
    Light(strobe, gm->isStrobo, kLampBlue);
    Light(wiper, gm->isWiper, kUiWhite);
    // The doors and flaps take their lit colour from the controller, not from the constants above.
    Light(doorLeft, gm->rotateKiri, gm->yellowColor);
    Light(doorRight, gm->rotateKanan, gm->yellowColor);
    Light(doorTop, gm->rotateAtas, gm->yellowColor);
    Light(doorBottom, gm->rotateBawah, gm->yellowColor);
  }

 private:
  // A lamp that was never assigned or has gone is skipped.
  void Light(const Ref<ui::Image>& lamp, bool on, const Color& lit) const {
    if (ui::Image* image = lamp.get()) image->color = on ? lit : dark;
  }
};

// What sets one button apart from the next. The strings are held as bare pointers and must outlive
// the call that builds the button; literals do.
struct CabinButton {
  const char* name;
  const char* caption;
  const char* binding;
  std::function<void()> press;
};

// A cabin button at column `column` of row `row`, with its lamp strip along the top edge.
ui::Image* Button(platform::Engine& engine, GameObject* row, int column, const CabinButton& b) {
  // Positions count from the row's left edge to the button's centre, so column 0 sits flush with
  // that edge and column 3 lies three steps further right.
  GameObject* object = ButtonAt(engine, b.name, row, Vec2(0.0f, 0.5f), Vec2(kWidth * 0.5f + kStep * static_cast<float>(column), 0.0f),
                                Vec2(kWidth, kHeight), "", b.press, kCabinButton);
  // Counts on ButtonAt making a "Text" child even for an empty caption, since the result of Find
  // is used untested.
  if (auto* caption = object->transform().Find("Text")->gameObject().GetComponent<ui::Text>()) {
    caption->text = b.caption;
    caption->fontSize = 17;
    // Moves the caption to the lower part of the button, leaving the top edge free for the lamp.
    caption->gameObject().GetComponent<ui::RectTransform>()->Place(Vec2(0.5f, 0.0f), Vec2(0.0f, 30.0f), Vec2(kWidth, 30.0f));
  }
  object->AddComponent<game::ButtonKey>()->binding = b.binding;
  // 24 narrower than the button, so 12 stay free on either side; it ignores raycasts so that a
  // press on it reaches the button.
  GameObject* lamp = Control(engine, "Lampu", object, Vec2(0.5f, 1.0f), Vec2(0.0f, -10.0f), Vec2(kWidth - 24.0f, 8.0f));
  ui::Image* image = Box(lamp, kLampDark);
  image->raycastTarget = false;
  return image;
}

}  // namespace

void BuildCabinButtons(platform::Engine& engine, game::GameManager& gm, GameObject* parent) {
  // The panel behind each row takes a blue backlight while the main lamps are on.
  const float height = kHeight * 2.0f + 8.0f;
  // The block's left edge lands at kFromLeft and its top edge 4 below the top bar: the centre is
  // moved by half the width and half the height.
  GameObject* cabin = Control(engine, "PanelKabin", parent, Vec2(0.0f, 1.0f),
                              Vec2(kFromLeft + kRowWidth * 0.5f, -kTopBar - 4.0f - height * 0.5f), Vec2(kRowWidth, height));
  const auto row = [&](const char* name, float y, int buttons) {
    GameObject* object = Control(engine, name, cabin, Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(kRowWidth, kHeight));
    // The backing overhangs its buttons by 2 at both ends. It starts at -2; for eight buttons of
    // width w it is 8w + 18 wide and so ends at 8w + 16, while the last button ends at 8w + 14.
    const float width = kStep * static_cast<float>(buttons) + 2.0f;
    GameObject* back = Control(engine, "Latar", object, Vec2(0.0f, 0.5f), Vec2(width * 0.5f - 2.0f, 0.0f),
                               Vec2(width, kHeight + 4.0f));
    ui::Image* backing = Box(back, kCabinPanel);
    backing->raycastTarget = false;
    auto* backlight = back->AddComponent<game::ColorImg>();
    backlight->image = backing;
    backlight->colors = {kCabinPanel, kCabinPanelLit};
    return object;
  };
  // With button height h the two backings, each h + 4 tall, meet exactly: the first covers 0 to h
  // + 4 below the block's top and the second h + 4 to 2h + 8, the full height.
  GameObject* lamps = row("BarisLampu", -kHeight * 0.5f - 2.0f, 8);
  GameObject* doors = row("BarisPintu", -kHeight * 1.5f - 6.0f, 5);
  const Ref<game::GameManager> self(&gm);
  // Turns a controller method into a press handler that looks the controller up at the time of the
  // press.
  const auto call = [self](void (game::GameManager::*handler)()) {
    return [self, handler] {
      if (game::GameManager* m = self.get()) (m->*handler)();
    };
  };
  // The high beam is held on by a second press; the pair of handlers switches it.
  auto high = std::make_shared<bool>(false);
  // The flag is shared because copies of this lambda must see the same state. It is kept here and
  // not read from the controller, and it flips only when there is a controller to tell: the first
  // press switches on, the second off.
  const auto highBeam = [self, high] {
    game::GameManager* m = self.get();
    if (!m) return;
    *high = !*high;
    if (*high) m->TombolLampuJauh();
    else m->TombolLampuJauhMati();
  };

  // The controller's dashboard fields receive these lamps directly, so CabinLamps must not drive
  // them as well or the two would overwrite each other.
  gm.IndLampu = Button(engine, lamps, 0, {"TombolLampuUtama", "Lamps", "CabinLamps", call(&game::GameManager::TombolLampuUtama)});
  gm.IndLampuJauh = Button(engine, lamps, 1, {"TombolLampuJauh", "High", "HighBeam", highBeam});
  gm.IndRetingKiri = Button(engine, lamps, 2, {"TombolLampuKiri", "< Ind", "IndicatorLeft", call(&game::GameManager::TombolLampuKiri)});
  auto* lit = cabin->AddComponent<CabinLamps>();
  lit->manager = self;
  // Column 3 puts hazard between the two indicators, so the columns do not follow who owns the
  // lamp.
  lit->hazard = Button(engine, lamps, 3, {"TombolLampuHazard", "Hazard", "Hazard", call(&game::GameManager::TombolLampuHazard)});
  gm.IndRetingKanan = Button(engine, lamps, 4, {"TombolLampuKanan", "Ind >", "IndicatorRight", call(&game::GameManager::TombolLampuKanan)});
  lit->strobe = Button(engine, lamps, 5, {"TombolLampuStrobo", "Strobe", "Strobe", call(&game::GameManager::TombolLampuStrobo)});
  lit->wiper = Button(engine, lamps, 6, {"TombolWiper", "Wiper", "Wipers", call(&game::GameManager::TombolWiper)});
  // The returned lamp is dropped for both horns, so their strips stay dark.
  Button(engine, lamps, 7, {"TombolHorn", "Horn", "Horn", call(&game::GameManager::TombolHorn)});
  // The second horn ends the row of the doors.
  Button(engine, doors, 4, {"TombolSpecialHorn", "Horn 2", "SpecialHorn", call(&game::GameManager::TombolSpecialHorn)});

  // Each door lamp follows the flag read for it in CabinLamps::Update; the captions differ from
  // the field names, as doorTop belongs to "Engine" and doorBottom to "Boot".
  lit->doorLeft = Button(engine, doors, 0, {"BukaPintuKiri", "Door L", "DoorLeft", call(&game::GameManager::BukaPintuKiri)});
  lit->doorRight = Button(engine, doors, 1, {"BukaPintuKanan", "Door R", "DoorRight", call(&game::GameManager::BukaPintuKanan)});
  lit->doorTop = Button(engine, doors, 2, {"BukaPintuAtas", "Engine", "EngineCover", call(&game::GameManager::BukaPintuAtas)});
  lit->doorBottom = Button(engine, doors, 3, {"BukaPintuBawah", "Boot", "LuggageFlap", call(&game::GameManager::BukaPintuBawah)});
}

}  // namespace content
