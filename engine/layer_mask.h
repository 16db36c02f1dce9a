#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's named layers: index 0 to 31, each with a name or none. The table is read on first use from
// the packaged resource "Config/Layers" (a JSON array of up to 32 names; "" leaves an index unnamed) unless
// one was set. Main thread only.
class LayerMask {
 public:
  static constexpr const char* kResource = "Config/Layers";

  // The index of the layer with that name; -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range index.
  static std::string LayerToName(int layer);
  // The bits (1 << index) of the named layers; names of no layer add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);

  // Replaces the table (names past 32 are ignored).
  static void SetLayerNames(std::vector<std::string> names);
  // Forgets the table; the next query reads the resource again.
  static void Reset();

 private:
  static const std::vector<std::string>& Names();
};

}  // namespace engine
