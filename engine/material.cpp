#include "engine/material.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end()) {
    floats_.emplace(std::string(property), value);
  } else {
    it->second = value;
  }
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{0.f, 0.f, 0.f, 0.f} : it->second;
}

void Material::SetColor(std::string_view property, const Color& color) {
  auto it = colors_.find(property);
  if (it == colors_.end()) {
    colors_.emplace(std::string(property), color);
  } else {
    it->second = color;
  }
}

}  // namespace engine
