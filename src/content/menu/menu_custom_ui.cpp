// The customisation screen: its livery tab (stock liveries a page at a time, buying the one
// previewed, the factory livery back, an own picture), the body-kit tabs and the way back.
#include <string>

#include "content/menu/livery_pages.hpp"
#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "garage/menu_manager.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// Three columns of 120 with gaps of 8 span 376, which fits the livery panel's width of 440. A
// fourth column would need 504.
constexpr int kColumns = 3;
constexpr int kRows = 3;
constexpr float kThumbWidth = 120.0f;
constexpr float kGap = 8.0f;

// The thumbnails, each previewing the livery its page puts on it.
void BuildThumbnails(platform::Engine& engine, game::MenuManager& menu, GameObject* panel, LiveryPages& pages) {
  // The press handlers outlive this function, so they capture Refs by value and look both objects
  // up again at each press, doing nothing when either is gone.
  const platform::Ref<game::MenuManager> target = &menu;
  const platform::Ref<LiveryPages> book = &pages;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Counts in reading order, so row 1, column 2 gives 5. The push_back below runs in the same
      // order, which keeps thumbnails[index] the image of the button that asks for
      // LiveryAt(index).
      const auto index = static_cast<std::size_t>(row * kColumns + column);
      // The 1.0f is the middle of three columns: x comes out as -128, 0 and 128. It does not
      // follow kColumns, so another column count needs another offset here.
      const Vec2 at((static_cast<float>(column) - 1.0f) * (kThumbWidth + kGap), 150.0f - static_cast<float>(row) * (kTouchMin + kGap));
      GameObject* thumb = ButtonAt(engine, "LiveryThumb", panel, Vec2(0.5f), at, Vec2(kThumbWidth, kTouchMin), "",
                                   [target, book, index] {
                                     game::MenuManager* m = target.get();
                                     LiveryPages* p = book.get();
                                     // The livery is looked up at press time, so one button serves
                                     // whichever page is showing. Past the last livery LiveryAt
                                     // gives -1 and the press does nothing.
                                     if (m && p && p->LiveryAt(index) >= 0) m->PasangLivery(p->LiveryAt(index));
                                   },
                                   Color(1.0f));
      pages.thumbnails.push_back(thumb->GetComponent<platform::ui::Image>());
    }
  }
}

}  // namespace

// Builds the screen once and hands its parts to the menu through fields such as LiveryText,
// LiveryShop and CanvasCustom.
void BuildCustomScreen(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = View(MenuCanvas(engine, "CanvasCustom", 2));
  GameObject* screen = SafeRegion(engine, canvas);
  // The livery tab: its list down the left edge, the rim paint and the offer on the right.
  GameObject* tab = View(Stretched(engine, "LiveryTab", screen), "CustomTabs");
  // Same anchor, offset and size as the camber panel in BuildCamberPanel, so a change here usually
  // belongs there too.
  GameObject* panel = Control(engine, "PanelLivery", tab, Vec2(0.0f, 0.5f), Vec2(230.0f, 0.0f), Vec2(440.0f, 690.0f));
  Box(panel, kMenuPanel);
  MenuText(engine, "JudulLivery", panel, Vec2(0.0f, 320.0f), Vec2(400.0f, 40.0f), "Livery", 28);
  menu.LiveryText = MenuText(engine, "LiveryText", panel, Vec2(0.0f, 285.0f), Vec2(400.0f, 30.0f), "0", 22);

  // Start shows the first page, so the range, the thumbnails and pageText are all filled in here,
  // while the screen is being built.
  auto* pages = panel->AddComponent<LiveryPages>();
  pages->first = game::MenuManager::kFirstStockLivery;
  pages->last = game::MenuManager::kLastStockLivery;
  BuildThumbnails(engine, menu, panel, *pages);
  const platform::Ref<LiveryPages> book = pages;
  ButtonAt(engine, "LiveryPrev", panel, Vec2(0.5f), Vec2(-150.0f, -110.0f), Vec2(kTouchMin, kTouchMin), "<", [book] {
    if (LiveryPages* p = book.get()) p->PreviousPage();
  });
  pages->pageText = MenuText(engine, "LiveryPage", panel, Vec2(0.0f, -110.0f), Vec2(160.0f, 40.0f), "1 / 1", 20);
  ButtonAt(engine, "LiveryNext", panel, Vec2(0.5f), Vec2(150.0f, -110.0f), Vec2(kTouchMin, kTouchMin), ">", [book] {
    if (LiveryPages* p = book.get()) p->NextPage();
  });
  // Two buttons 200 wide, centred at -105 and 105, leave a gap of 10 and span 410, the width of
  // the rim colour button below them.
  MenuButton(engine, menu, "ResetLivery", panel, Vec2(0.5f), Vec2(-105.0f, -198.0f), Vec2(200.0f, kTouchMin), "Factory",
             &game::MenuManager::ResetLivery, kMenuGrey);
  MenuButton(engine, menu, "CariGambarBody", panel, Vec2(0.5f), Vec2(105.0f, -198.0f), Vec2(200.0f, kTouchMin), "Own picture",
             &game::MenuManager::CariGambarBody);
  GameObject* rims = BuildRimPaintPanel(engine, menu, tab);
  const platform::Ref<game::MenuManager> target = &menu;
  // Shows the rim panel first, then starts painting.
  ButtonAt(engine, "StartPaint", panel, Vec2(0.5f), Vec2(0.0f, -286.0f), Vec2(410.0f, kTouchMin), "Rim colour",
           [target, rims_ref = platform::Ref<GameObject>(rims)] {
             if (GameObject* r = rims_ref.get()) r->SetActive(true);
             if (game::MenuManager* m = target.get()) m->StartPaint();
           });

  // A line that says why an own picture could not be used.
  GameObject* message = Control(engine, "LiveryMessage", tab, Vec2(0.5f, 0.0f), Vec2(120.0f, 130.0f), Vec2(560.0f, 40.0f));
  auto* line = message->AddComponent<platform::ui::Text>();
  line->fontSize = 22;
  line->color = kMenuAccent;
  line->alignment = platform::ui::TextAnchor::kMiddleCenter;
  // The menu holds the text component, but it is the object carrying it that is switched off:
  // setting the text alone does not make the line visible.
  menu.LiveryMessage = line;
  message->SetActive(false);

  // The offer of a previewed livery the vehicle does not own, at the bottom right.
  GameObject* shop = View(Control(engine, "LiveryShop", tab, Vec2(1.0f, 0.0f), Vec2(-290.0f, 150.0f), Vec2(300.0f, 180.0f)));
  Box(shop, kMenuPanel);
  MenuText(engine, "LiveryOffer", shop, Vec2(0.0f, 55.0f), Vec2(280.0f, 40.0f), "Buy this livery?", 22);
  // The caption is a temporary string, so its pointer is good only until this call returns.
  MenuButton(engine, menu, "BeliLivery", shop, Vec2(0.5f), Vec2(0.0f, -25.0f), Vec2(260.0f, kTouchMin),
             ("Buy " + std::to_string(game::MenuManager::kLiveryPrice) + " $").c_str(), &game::MenuManager::BeliLivery,
             kMenuGreen);
  shop->SetActive(false);
  menu.LiveryShop = shop;
  menu.pickPicture = BuildPictureBrowser(engine);

  // The kit and camber panels switch themselves off while the livery tab stays active, so the
  // screen is built with the livery tab showing.
  BuildKitTabs(engine, menu, canvas, screen, tab);
  MenuButton(engine, menu, "KembaliCustom", screen, Vec2(0.5f, 0.0f), Vec2(120.0f, 50.0f), Vec2(200.0f, kTouchMin), "Back",
             &game::MenuManager::TombolGarage, kMenuGreen);
  // Takes the same handler as the Back button, so both ways out stay alike.
  KeyScope(canvas, menu, &game::MenuManager::TombolGarage);
  canvas->SetActive(false);
  menu.CanvasCustom = canvas;
}

}  // namespace content
