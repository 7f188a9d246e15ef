#pragma once

#include <string>

#include "content/vehicles/vehicle_look.hpp"
#include "platform/render/image.hpp"

namespace platform {
class Resources;
}

namespace content {

/// Size of every livery picture the game paints (the atlas of livery_atlas.hpp).
inline constexpr int kLiveryWidth = 512;
inline constexpr int kLiveryHeight = 256;
/// Stock liveries "Livery/Livery-0" … "Livery/Livery-93".
inline constexpr int kStockLiveryCount = 94;

/// The resource path of stock livery `number`.
std::string StockLiveryPath(int number);

/// Stock livery `number` (0 to 93): a city's colours in one of twelve patterns (stripes,
/// slashes, gradients, a swoosh, chevrons, dots, a chequered band, the livery's number, waves,
/// flames, a split), each different from every other and none a plain colour. The same number
/// always paints the same picture. Numbers outside 0 to 93 wrap into that range.
platform::Image StockLivery(int number);

/// The vehicle's factory look as a livery: its paint with its stripe where the body had it.
platform::Image FactoryLivery(const VehicleLook& look, const VehicleFrame& frame);

/// Registers the stock liveries under their resource paths, each painted when first asked for.
void RegisterStockLiveries(platform::Resources& resources);

}  // namespace content
