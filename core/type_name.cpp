#include "core/type_name.h"

namespace core {

std::string_view SimpleTypeName(std::string_view name) {
  // Drop template arguments first, so that "::" inside them does not count.
  if (auto open = name.find('<'); open != std::string_view::npos) name = name.substr(0, open);
  if (auto colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace core
