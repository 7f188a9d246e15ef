#include "content/vehicles/vehicle_list.hpp"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/vehicles/vehicle_template.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"
#include "platform/math/color.hpp"

namespace content {
namespace {

constexpr std::int64_t kLargestPrice = std::numeric_limits<std::int32_t>::max();

std::optional<BodyStyle> StyleNamed(const std::string& name) {
  if (name == "CityBus") return BodyStyle::CityBus;
  if (name == "Coach") return BodyStyle::Coach;
  if (name == "BoxTruck") return BodyStyle::BoxTruck;
  if (name == "Pickup") return BodyStyle::Pickup;
  return std::nullopt;
}

// "#RRGGBB" to a colour; anything else keeps `fallback`.
platform::Color HexColor(const nlohmann::json& value, const platform::Color& fallback) {
  if (!value.is_string()) return fallback;
  const std::string text = value.get<std::string>();
  if (text.size() != 7 || text[0] != '#') return fallback;
  unsigned rgb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return fallback;
    rgb = rgb * 16 + static_cast<unsigned>(digit);
  }
  return platform::math::ColorFromHex(rgb);
}

// Cab length and height of the styles with a cab.
void FillCab(VehicleLook& look) {
  if (look.style == BodyStyle::BoxTruck) {
    look.cabLength = 2.3f;
    look.cabHeight = 2.9f;
  } else if (look.style == BodyStyle::Pickup) {
    look.cabLength = 2.9f;
    look.cabHeight = 1.85f;
  }
}

// The price of `item`: a whole number from 0 to the largest balance. Anything else would sell
// the vehicle for nothing or for a sum no balance can hold, so the vehicle is kept in its place
// (every "CarID", "Car" + n and body-kit key counts on the list's order) but is not for sale.
int PriceOf(const nlohmann::json& item, std::string_view source, std::size_t index, const std::string& name) {
  const auto price = item.find("price");
  const char* wrong = nullptr;
  if (price == item.end()) wrong = "has no price";
  else if (!price->is_number_integer()) wrong = "has a price that is not a whole number";
  else if (price->is_number_unsigned() ? price->get<std::uint64_t>() > kLargestPrice
                                       : price->get<std::int64_t>() < 0 || price->get<std::int64_t>() > kLargestPrice) {
    wrong = "has a price outside 0 to 2147483647";
  }
  if (wrong == nullptr) return price->get<int>();
  platform::Log::Error("{}: vehicle {} (\"{}\") {} ({}); it is shown but cannot be bought", source, index, name, wrong,
                       price == item.end() ? std::string("missing") : price->dump());
  return kNotForSale;
}

constexpr const char* kBuiltInList = R"({"vehicles": [
  {"name": "Bus Kota", "preset": "bus", "price": 0, "style": "CityBus", "paint": "#2E7D32", "stripe": "#F2F2F2"},
  {"name": "Bus Antarkota", "preset": "coach", "price": 25000, "style": "Coach", "paint": "#F4F4F4", "stripe": "#C62828"},
  {"name": "Truk Box", "preset": "truck", "price": 40000, "style": "BoxTruck", "paint": "#1565C0", "stripe": "#ECEFF1"},
  {"name": "Pickup", "preset": "pickup", "price": 12000, "style": "Pickup", "paint": "#C0CA33", "stripe": "#33691E",
   "strobe": true}]})";

}  // namespace

std::optional<std::vector<VehicleEntry>> ParseVehicleList(std::string_view json, std::string_view source) {
  if (!platform::JsonWithinLimits(json, source)) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("vehicles") || !doc["vehicles"].is_array() ||
      doc["vehicles"].empty()) {
    platform::Log::Error("The vehicle list is not a JSON object with a non-empty \"vehicles\" array");
    return std::nullopt;
  }
  std::vector<VehicleEntry> entries;
  for (const nlohmann::json& item : doc["vehicles"]) {
    const bool named = item.is_object() && item.contains("name") && item["name"].is_string() && item.contains("preset") &&
                       item["preset"].is_string();
    const std::optional<BodyStyle> style =
        named && item.contains("style") && item["style"].is_string() ? StyleNamed(item["style"].get<std::string>()) : std::nullopt;
    if (!named || !style) {
      platform::Log::Error("Vehicle {} of the list needs a name, a preset and a style (CityBus, Coach, BoxTruck or Pickup)",
                           entries.size());
      return std::nullopt;
    }
    VehicleEntry entry;
    entry.name = item["name"].get<std::string>();
    entry.preset = item["preset"].get<std::string>();
    entry.price = PriceOf(item, source, entries.size(), entry.name);
    entry.look.name = entry.name;
    entry.look.style = *style;
    entry.look.paint = HexColor(item.value("paint", nlohmann::json()), platform::Color(0.8f, 0.8f, 0.8f, 1.0f));
    entry.look.stripe = HexColor(item.value("stripe", nlohmann::json()), platform::Color(1.0f));
    const auto strobe = item.find("strobe");
    entry.look.strobe = strobe != item.end() && strobe->is_boolean() && strobe->get<bool>();
    FillCab(entry.look);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<VehicleEntry> VehicleList() {
  // Every scene that shows vehicles reads the list: an unchanged file is not parsed again, so a
  // broken one is reported once, not at every scene load.
  struct Read {
    std::filesystem::path path;
    std::optional<std::string> text;  // nothing: the file was missing
    std::vector<VehicleEntry> entries;
  };
  static std::optional<Read> last;
  const auto path = platform::AssetsFolder() / "vehicles" / "list.json";
  std::optional<std::string> text = platform::ReadJsonFile(path);
  if (last && last->path == path && last->text == text) return last->entries;
  std::optional<std::vector<VehicleEntry>> entries;
  if (text) entries = ParseVehicleList(*text, path.string());
  else platform::Log::Error("The vehicle list was not found at {}; using the built-in vehicles", path.string());
  if (!entries) entries = ParseVehicleList(kBuiltInList, "The built-in vehicle list");
  last = Read{path, std::move(text), *entries};
  return std::move(*entries);
}

std::vector<platform::Template> VehicleTemplates() {
  std::vector<platform::Template> templates;
  int carID = 0;
  for (VehicleEntry& entry : VehicleList()) templates.push_back(MakeVehicleTemplate(std::move(entry.look), entry.preset, carID++));
  return templates;
}

}  // namespace content
