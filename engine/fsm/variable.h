#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {
class Node;
}

namespace engine::fsm {

enum class VariableType { String, StringArray, Enum, Node };

// One named variable of a machine. Texts and text arrays may be null, as the data they copy may be.
struct Variable {
  std::string name;
  VariableType type = VariableType::String;
  std::optional<std::string> text;
  std::optional<std::vector<std::string>> texts;
  // The registered enumeration type and the value, for Enum variables.
  std::string enumType;
  int enumValue = 0;
  // A weak handle, for Node variables: it reads as null once the node is destroyed. Templates give none.
  Ref<Node> node;
};

}  // namespace engine::fsm
