/*
 * Keeps a material's properties as a flat list of name and value pairs, searched from the front.
 * Setters go through Slot, which finds the entry or appends one; getters go through Find and fall
 * back to a default when the name is unset. Numbers and textures share one entry type, told apart
 * by a flag.
 */
#include "platform/render/material.hpp"

namespace platform {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

Material::Value* Material::Find(std::string_view property) {
  for (auto& [key, value] : values_) {
    if (key == property) return &value;
  }
  return nullptr;
}

const Material::Value* Material::Find(std::string_view property) const {
  for (const auto& [key, value] : values_) {
    if (key == property) return &value;
  }
  return nullptr;
}

// The reference points into the vector, so it holds only until another property is appended.
Material::Value& Material::Slot(std::string_view property) {
  if (Value* found = Find(property)) return *found;
  values_.emplace_back(std::string(property), Value{});
  return values_.back().second;
}

void Material::SetColor(std::string_view property, const Color& value) { Slot(property).vector = value; }
// The float sits in x, where GetFloat reads it: 0.5 is kept as (0.5, 0, 0, 0).
void Material::SetFloat(std::string_view property, float value) { Slot(property).vector = Vec4(value, 0, 0, 0); }
void Material::SetVector(std::string_view property, const Vec4& value) { Slot(property).vector = value; }

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Value& slot = Slot(property);
  slot.texture = std::move(texture);
  slot.isTexture = true;
}

Color Material::GetColor(std::string_view property) const {
  const Value* v = Find(property);
  return v && !v->isTexture ? v->vector : Color(0.0f, 0.0f, 0.0f, 1.0f);
}

float Material::GetFloat(std::string_view property) const {
  const Value* v = Find(property);
  return v && !v->isTexture ? v->vector.x : 0.0f;
}

Vec4 Material::GetVector(std::string_view property) const {
  const Value* v = Find(property);
  return v && !v->isTexture ? v->vector : Vec4(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  const Value* v = Find(property);
  return v ? v->texture : nullptr;
}

bool Material::HasProperty(std::string_view property) const { return Find(property) != nullptr; }

// Checked first because GetColor answers black for an unset name, while an unset base colour must
// be white.
Color Material::color() const { return HasProperty("_Color") ? GetColor("_Color") : Color(1.0f); }

}  // namespace platform
