#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/object.h"

namespace engine {

// A minimal material: named float and colour properties, no shader and no render state. Whoever
// draws with it owns it through a std::shared_ptr; others hold Ref<Material>.
class Material : public Object {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& GetName() const { return name_; }

  bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
  // 0 for a property that was never set.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
  // Transparent black for a property that was never set.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& color);

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
