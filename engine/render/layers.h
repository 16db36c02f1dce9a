#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The project's named layers (0..31, as Node::SetLayer takes them) and the bit masks over them that cameras
// cull by. Layer 0 is "Default"; the rest come from the packaged table "Config/Layers" or from code.
// Process-wide; main thread only.
class LayerTable {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kResourceName = "Config/Layers";

  // The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" for an unnamed or out-of-range one.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static bool MaskContains(int mask, int layer) {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
  }

  // Names a layer; an out-of-range layer is refused with an error line.
  static void SetLayerName(int layer, std::string name);
  // {"Layers": [{"Index": 5, "Name": "ClickEvent"}, ...]}: replaces every name but "Default". Malformed
  // entries are reported and skipped; false when the document is not of that form.
  static bool Load(const nlohmann::json& table);
  // Loads the packaged table; false (reported) when it is missing or malformed.
  static bool LoadFromResources();
  // Back to "Default" alone (tests).
  static void Reset();

 private:
  static std::array<std::string, kLayerCount>& Names();
};

}  // namespace engine
