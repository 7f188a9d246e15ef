#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vector.hpp"
#include "platform/render/texture.hpp"

namespace platform {

/// How a material's surface is blended with what is behind it.
enum class BlendMode { Opaque, Transparent, Additive };

/// Shader names the renderer knows; any other name draws as "Standard".
namespace shaders {
inline constexpr std::string_view kStandard = "Standard";
inline constexpr std::string_view kUnlit = "Unlit";
inline constexpr std::string_view kSkybox = "Skybox/Procedural";
inline constexpr std::string_view kClouds = "Clouds";
}  // namespace shaders

/// A shader name and its named properties: colours, floats, vectors and textures.
/// "Standard" reads "_Color", "_MainTex", "_MainTexScaleOffset", "_EmissionColor",
/// "_EmissionMap", "_EmissionMapScaleOffset"; the sky reads "_Exposure", "_SkyTint",
/// "_GroundColor"; clouds read "_Density" and "_Color". Copies are independent.
class Material {
 public:
  /// A material drawn by the named shader, with no properties set.
  explicit Material(std::string name = "Material", std::string shader = std::string(shaders::kStandard));

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  /// Sets a named colour, float, vector or texture property.
  void SetColor(std::string_view property, const Color& value);
  void SetFloat(std::string_view property, float value);
  void SetVector(std::string_view property, const Vec4& value);
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);

  /// The colour under that name, or black when unset.
  Color GetColor(std::string_view property) const;
  /// The float under that name, or 0 when unset.
  float GetFloat(std::string_view property) const;
  /// The vector under that name, or zero when unset.
  Vec4 GetVector(std::string_view property) const;
  /// The texture under that name, or nullptr.
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  /// Whether any value was set under that name.
  bool HasProperty(std::string_view property) const;

  /// "_Color" (white until set) and "_MainTex".
  Color color() const;
  /// Sets "_Color", the base colour multiplied with the main texture.
  void SetColor(const Color& value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  /// Sets "_MainTex".
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  BlendMode blend = BlendMode::Opaque;
  /// Lit by the sun, lamps and ambient light; unlit surfaces show their colour as is.
  bool lit = true;
  /// Drawn on both sides (no back-face culling).
  bool doubleSided = false;
  /// Solid surfaces draw in rising order of this, so that broad ones lying under the rest (the
  /// ground) come last and only their uncovered pixels are shaded.
  int drawOrder = 0;

 private:
  struct Value {
    Vec4 vector{0.0f};
    std::shared_ptr<Texture> texture;
    bool isTexture = false;
  };
  Value* Find(std::string_view property);
  const Value* Find(std::string_view property) const;
  Value& Slot(std::string_view property);

  std::string name_;
  std::string shader_;
  std::vector<std::pair<std::string, Value>> values_;
};

}  // namespace platform
