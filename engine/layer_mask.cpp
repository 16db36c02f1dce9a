/*
 * Translates between layer names, indices and bit masks through one table shared by the whole
 * program. Names fills the table on the first query and the lookups read it from there;
 * SetLayerNames replaces it, and Reset empties the optional so that it is loaded again. Whichever
 * way it came, the table has Node::kLayerCount entries.
 */
#include "engine/layer_mask.h"

#include <optional>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"

namespace engine {
namespace {

std::optional<std::vector<std::string>>& Table() {
  static std::optional<std::vector<std::string>> table;
  return table;
}

// A missing or malformed resource still gives a full table of empty names, which Names keeps, so
// the message is not repeated on each query.
std::vector<std::string> ReadTable() {
  std::vector<std::string> names(Node::kLayerCount);
  auto json = Resources::LoadJson(LayerMask::kResource);
  if (!json) {
    Log::Warning(std::string("No layer table '") + LayerMask::kResource + "'; every layer is unnamed");
    return names;
  }
  if (!json->is_array()) {
    Log::Error(std::string("The layer table '") + LayerMask::kResource + "' is not an array of names");
    return names;
  }
  for (std::size_t i = 0; i < json->size() && i < names.size(); ++i) {
    if ((*json)[i].is_string()) {
      names[i] = (*json)[i].get<std::string>();
    } else if (!(*json)[i].is_null()) {
      Log::Error("Layer " + std::to_string(i) + " of '" + LayerMask::kResource + "' is not a name");
    }
  }
  return names;
}

}  // namespace

const std::vector<std::string>& LayerMask::Names() {
  if (!Table()) Table() = ReadTable();
  return *Table();
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  const auto& names = Names();
  return layer >= 0 && layer < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned so that layer 31 can use the top bit. Layers 0 and 5 give 1 | 32 = 33.
  unsigned mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerNames(std::vector<std::string> names) {
  names.resize(Node::kLayerCount);
  Table() = std::move(names);
}

void LayerMask::Reset() { Table().reset(); }

}  // namespace engine
