/*
 * Maps teleports to scene names and decides which of them the scene switch accepts.
 */
#include "app/scenes/scene_manager.h"

#include <array>
#include <utility>

namespace app::scene_switch {
namespace {

// The attic has no entry, because its scene name depends on its level.
constexpr std::array<std::pair<Teleport, std::string_view>, 8> kSceneNames{{
    {Teleport::TELEPORT_SCHOOL, "LOC_School"},
    {Teleport::TELEPORT_BUSSTOP, "LOC_BusStop"},
    {Teleport::TELEPORT_PARK, "LOC_Park"},
    {Teleport::TELEPORT_FOREST, "LOC_Forest"},
    {Teleport::TELEPORT_CITY, "LOC_City"},
    {Teleport::TELEPORT_CITYMAP, "LOC_CityMap"},
    {Teleport::TELEPORT_SQUARE, "LOC_Square"},
    {Teleport::TELEPORT_CITYGRAY, "LOC_CityGray"},
}};

}  // namespace

std::optional<std::string_view> SceneName(Teleport teleport) {
  for (const auto& [key, name] : kSceneNames) {
    if (key == teleport) return name;
  }
  return std::nullopt;
}

// Level 2 gives "LOC_Attic_Level2".
std::string AtticSceneName(int level) { return std::string("LOC_Attic") + "_Level" + std::to_string(level); }

// The switch dereferences SceneName unchecked for non-attic targets, relying on this test having
// passed first.
bool IsLocation(Teleport teleport) { return teleport == Teleport::TELEPORT_ATTIC || SceneName(teleport).has_value(); }

}  // namespace app::scene_switch
