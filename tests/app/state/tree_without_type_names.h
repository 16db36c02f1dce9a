#pragma once

#include "app/state/json_utils.h"

namespace app::testing {

// The tree with every "$type" member taken out, at any depth: the server's form of a stored text, made
// without the text writer.
inline Json TreeWithoutTypeNames(Json tree) {
  if (tree.is_object()) tree.erase("$type");
  if (tree.is_object() || tree.is_array()) {
    for (auto& element : tree) element = TreeWithoutTypeNames(std::move(element));
  }
  return tree;
}

}  // namespace app::testing
