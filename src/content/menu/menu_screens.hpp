#pragma once

// The parts of the menu scene, each built by its own file and handed to the menu controller.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/engine.hpp"

namespace game {
class MenuManager;
}

namespace content {

/// The showroom hall: floor, turntable podium, lit walls. Returns the stand point the vehicle stands on.
platform::Transform& BuildShowroom(platform::Engine& engine);
/// The garage screen: money, title, browsing, buy / play, the settings and link buttons.
void BuildGarageScreen(platform::Engine& engine, game::MenuManager& menu);
/// The three settings panels (control mode, graphics level, traffic density).
void BuildSettingsPanels(platform::Engine& engine, game::MenuManager& menu);
/// The shop, connection-warning, no-gift and progress-not-saved panels over the garage.
void BuildOfferPanels(platform::Engine& engine, game::MenuManager& menu);
/// The customisation screen: the livery tab, the body-kit tabs and a way back.
void BuildCustomScreen(platform::Engine& engine, game::MenuManager& menu);
/// The body-kit tabs on the custom screen's safe region: the tab column (CustomCar on `canvas`,
/// the livery tab `liveryTab` first), a part list per category, the purchase dialog, the money
/// display and the camber panel.
void BuildKitTabs(platform::Engine& engine, game::MenuManager& menu, platform::GameObject* canvas, platform::GameObject* safe,
                  platform::GameObject* liveryTab);
/// The own-picture chooser: the desktop's file dialog where there is one, else the in-game
/// picture browser (its own canvas over the menu); the answer is a path, nothing when cancelled.
std::function<void(std::function<void(std::optional<std::string>)>)> BuildPictureBrowser(platform::Engine& engine);
/// The rim paint panel on the custom screen's safe region (hidden), its colour picker handed to the menu.
platform::GameObject* BuildRimPaintPanel(platform::Engine& engine, game::MenuManager& menu, platform::GameObject* safe);
/// The route map with its origin and destination panels and the MapManager.
void BuildMapScreen(platform::Engine& engine, game::MenuManager& menu);
/// The gift button, countdown and panel (after the garage and the offers).
void BuildGiftPanels(platform::Engine& engine, game::MenuManager& menu);
/// The privacy-consent panel, shown when the consent answer asks for it.
void BuildPrivacyPanel(platform::Engine& engine, game::MenuManager& menu);
/// The loading screen with its bar, and the fade overlay over everything.
void BuildLoadingScreen(platform::Engine& engine, game::MenuManager& menu);

}  // namespace content
