/*
 * Reads the day's tuning from a JSON file and builds the sun, its clock and the cloud layer from
 * it. ReadDayNight yields a JSON object whatever the state of the file, and the small readers
 * after it replace a missing or mistyped entry with a fallback, so the builders need no error
 * paths. BuildDayNight fills in the cycle's fields first, normalizes them, and hands over the
 * cloud node last. The street lamps' hours come from the same file through a separate read.
 */
#include "content/ambient/day_night_setup.hpp"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ambient/cloud_script.hpp"
#include "ambient/day_night_cycle.hpp"
#include "content/tiles/tile_look.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;

nlohmann::json ReadDayNight() {
  const auto path = platform::AssetsFolder() / "ambient" / "day_night.json";
  const std::optional<std::string> text = platform::ReadJsonFile(path);
  // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
  // value, and the null used when there is no text, both fail the object test below.
  nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!json.is_object()) {
    platform::Log::Warning("{} does not read as a JSON object; the day keeps its built-in curves", path.string());
    return nlohmann::json::object();
  }
  return json;
}

// The `contains` test has to come first: indexing a const object with a missing key is undefined.
// A number written as a string, such as "16", counts as missing.
float Number(const nlohmann::json& json, const char* key, float fallback) {
  return json.contains(key) && json[key].is_number() ? json[key].get<float>() : fallback;
}

// Needs at least three entries; a fourth is alpha, and more are ignored. Channels that are absent
// or not numbers keep the fallback's value: [0.2, "x", 0.4] over white gives (0.2, 1, 0.4, 1).
Color ColourOf(const nlohmann::json& json, const char* key, const Color& fallback) {
  if (!json.contains(key) || !json[key].is_array() || json[key].size() < 3) return fallback;
  Color c = fallback;
  for (int i = 0; i < 4 && i < static_cast<int>(json[key].size()); ++i) {
    if (json[key][static_cast<std::size_t>(i)].is_number()) c[i] = json[key][static_cast<std::size_t>(i)].get<float>();
  }
  return c;
}

void ReadCurve(const nlohmann::json& json, const char* key, platform::AnimationCurve& curve, float fallback) {
  if (json.contains(key)) {
    if (auto read = platform::AnimationCurve::FromJson(json[key], std::string("\"") + key + "\" of day_night.json")) {
      curve = std::move(*read);
      return;
    }
  }
  // A missing or unreadable curve becomes a single key holding `fallback`, replacing whatever
  // curve the caller passed in.
  curve = platform::AnimationCurve({{0.0f, fallback, 0.0f, 0.0f}});
}

}  // namespace

StreetLampHours StreetLampHoursFromAssets() {
  const nlohmann::json json = ReadDayNight();
  StreetLampHours hours;
  // The struct's own defaults serve as the fallbacks, so they are written down in one place.
  hours.onAt = Number(json, "streetLampsOnAt", hours.onAt);
  hours.offAt = Number(json, "streetLampsOffAt", hours.offAt);
  return hours;
}

// Each call makes new nodes and a new cycle, and the render world's sun setting then points at the
// newest light.
game::DayNightCycle* BuildDayNight(platform::Engine& engine) {
  const nlohmann::json json = ReadDayNight();
  auto& world = platform::RenderWorld::Of(engine);
  // The sky and haze the tiles share, in place before the first clock step sets them.
  TileLook::Of(engine);

  GameObject* pivot = engine.CreateGameObject("Sun");
  // The pivot's tilt and heading lay the sun's arc across the sky; the clock rolls it about its z axis.
  pivot->transform().SetRotation(platform::math::Euler(Number(json, "sunTilt", 25.0f), Number(json, "sunHeading", -20.0f), 0.0f));
  GameObject* sun = engine.CreateGameObject("Sun Light", &pivot->transform());
  // Pointing straight down the pivot's -y: at noon (no roll) the sun stands highest.
  sun->transform().SetLocalRotation(platform::math::Euler(90.0f, 0.0f, 0.0f));
  auto* light = sun->AddComponent<platform::Light>();
  world.settings.sun = light;

  auto* cycle = pivot->AddComponent<game::DayNightCycle>();
  // The cast drops the fraction, so an hour of 16.9 starts the day at 16.
  cycle->hour = static_cast<int>(Number(json, "hour", 16.0f));
  cycle->minute = static_cast<int>(Number(json, "minute", 1.0f));
  cycle->secondsToGameMinute = Number(json, "secondsToGameMinute", 5.0f);
  cycle->maxSunExposure = Number(json, "maxSunExposure", 1.0f);
  cycle->maxSkyExposure = Number(json, "maxSkyExposure", 1.0f);
  cycle->maxShadowsExposure = Number(json, "maxShadowsExposure", 1.0f);
  ReadCurve(json, "skyExposure", cycle->skyExposure, 1.0f);
  ReadCurve(json, "shadowsExposure", cycle->shadowsExposure, 1.0f);
  ReadCurve(json, "sunExposure", cycle->sunExposure, 1.0f);
  // The colours fall back to the component's own defaults, channel by channel.
  cycle->dayAmbientLight = ColourOf(json, "dayAmbientLight", cycle->dayAmbientLight);
  cycle->nightAmbientLight = ColourOf(json, "nightAmbientLight", cycle->nightAmbientLight);
  cycle->dayFogColor = ColourOf(json, "dayFogColor", cycle->dayFogColor);
  cycle->nightFogColor = ColourOf(json, "nightFogColor", cycle->nightFogColor);
  // Has to follow the assignments above, so that it works on the file's values and not on the
  // defaults.
  cycle->Normalize();

  GameObject* layer = engine.CreateGameObject("Clouds");
  layer->AddComponent<game::CloudScript>();
  const float size = Number(json, "cloudSize", 2400.0f);
  auto material = engine.assets().GetOrCreate<platform::Material>("Sky/Clouds", [] {
    auto clouds = std::make_shared<platform::Material>("Sky/Clouds", std::string(platform::shaders::kClouds));
    clouds->blend = platform::BlendMode::Transparent;
    // The layer is a flat sheet, so it draws whichever side faces the viewer.
    clouds->doubleSided = true;
    clouds->SetFloat("_Density", 2.0f);
    return clouds;
  });
  GameObject* cloud = engine.CreateGameObject("Cloud", &layer->transform());
  cloud->transform().SetLocalPosition(platform::Vec3(0.0f, Number(json, "cloudHeight", 160.0f), 0.0f));
  auto* renderer = cloud->AddComponent<platform::MeshRenderer>();
  // `size` counts just when the mesh is first made; the stored name doesn't include it, so a later
  // call with another size gets the first mesh back.
  renderer->SetMesh(engine.assets().GetOrCreate<platform::Mesh>("Sky/CloudLayer", [size] {
    return platform::MeshBuilder().AddPlane(platform::Vec3(0.0f), platform::Vec2(size, size)).Build("Sky/CloudLayer");
  }));
  renderer->SetSharedMaterial(material);
  renderer->castShadows = false;
  renderer->receiveShadows = false;
  // The cycle gets the plane's node and not its parent "Clouds", which carries the CloudScript.
  cycle->Cloud = cloud;
  return cycle;
}

}  // namespace content
