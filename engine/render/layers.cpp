/*
 * Holds one process-wide array of 32 layer names and translates between names, indices and bit
 * masks. The array is built on first use, so lookups need no prior setup. Names set from code and
 * names read from JSON both go through the same range check. A load checks the document's shape,
 * resets the table and then applies the entries in order, so a later entry for the same index
 * wins.
 */
#include "engine/render/layers.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

std::array<std::string, LayerTable::kLayerCount>& LayerTable::Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

int LayerTable::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first unnamed
  // layer.
  if (name.empty()) return -1;
  const auto& names = Names();
  // When two layers share a name, the lower index is returned.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerTable::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerTable::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // The -1 of an unknown name must not reach the shift. Layers 0 and 5 give 1 | 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerTable::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("[LayerTable] Layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

bool LayerTable::Load(const nlohmann::json& table) {
  if (!table.is_object() || !table.contains("Layers") || !table["Layers"].is_array()) {
    Log::Error("[LayerTable] The layer table needs a \"Layers\" array");
    return false;
  }
  // Runs only after the shape check, so a rejected document leaves the current names in place.
  Reset();
  for (const auto& entry : table["Layers"]) {
    if (!entry.is_object() || !entry.contains("Index") || !entry["Index"].is_number_integer() ||
        !entry.contains("Name") || !entry["Name"].is_string()) {
      Log::Error("[LayerTable] Skipped a layer entry without an integer \"Index\" and a string \"Name\": " +
                 entry.dump());
      continue;
    }
    const int index = entry["Index"].get<int>();
    // A table entry can't rename "Default"; SetLayerName itself accepts index 0.
    if (index == 0) continue;
    SetLayerName(index, entry["Name"].get<std::string>());
  }
  return true;
}

bool LayerTable::LoadFromResources() {
  auto json = Resources::LoadJson(kResourceName);
  if (!json) {
    Log::Error(std::string("[LayerTable] Can't load the layer table \"") + kResourceName + "\"");
    return false;
  }
  return Load(*json);
}

void LayerTable::Reset() {
  auto& names = Names();
  names.fill({});
  names[0] = "Default";
}

}  // namespace engine
