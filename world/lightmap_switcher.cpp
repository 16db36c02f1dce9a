/*
 * Picks configuration 0 or 1 from the current scene and light phase, then pushes that set's
 * probes, lightmaps, skybox and ambient colour into the engine's render settings. Injection does a
 * first refresh and subscribes to the phase change and the completed teleport, which both lead
 * back to the same choice. The choice ends in Apply, which leaves the lighting as it was when the
 * node has no LightmapMagic or fewer than two configurations.
 */
#include "world/lightmap_switcher.h"

#include <vector>

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/lighting.h"
#include "world/lightmap_magic.h"

namespace world {

LightmapMagic* LightmapSwitcher::Magic() const { return GetNode().GetComponent<LightmapMagic>(); }

void LightmapSwitcher::OnInjected() {
  UpdateLightmaps();
  // A repeated injection refreshes the lighting but must not subscribe again, or each event would
  // run its handler twice.
  if (subscribed_) return;
  subscribed_ = true;
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Subscribe(engine::MakeDelegate(this, &LightmapSwitcher::OnLightCycleChanged));
  if (SceneManager)
    SceneManager->OnTeleportComplete().Subscribe(
        engine::MakeDelegate(this, static_cast<void (LightmapSwitcher::*)(app::Teleport)>(&LightmapSwitcher::UpdateLightmaps)));
}

void LightmapSwitcher::OnDestroy() {
  if (!subscribed_) return;
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Unsubscribe(
        engine::MakeDelegate(this, &LightmapSwitcher::OnLightCycleChanged));
  if (SceneManager)
    SceneManager->OnTeleportComplete().Unsubscribe(
        engine::MakeDelegate(this, static_cast<void (LightmapSwitcher::*)(app::Teleport)>(&LightmapSwitcher::UpdateLightmaps)));
}

void LightmapSwitcher::UpdateLightmaps() {
  if (SceneManager && SceneManager->CurrentScene() == app::Teleport::TELEPORT_ATTIC) {
    SetDayLightMap();
    return;
  }
  LightmapMagic* magic = Magic();
  if (!magic || magic->configurations.size() < 2) return;
  // Without a controller the phase is the enum's zero value.
  const app::LightCycle cycle = DayLightController ? DayLightController->LightCycle() : app::LightCycle{};
  Apply(cycle == app::LightCycle::Night || cycle == app::LightCycle::Evening ? 1 : 0);
}

// The cast in the subscription selects this overload. The event's own destination is tested first;
// for other destinations the scene manager is asked.
void LightmapSwitcher::UpdateLightmaps(app::Teleport teleport) {
  if (teleport == app::Teleport::TELEPORT_ATTIC)
    SetDayLightMap();
  else
    UpdateLightmaps();
}

void LightmapSwitcher::SetDayLightMap() { Apply(0); }
void LightmapSwitcher::SetNightLightMap() { Apply(1); }

void LightmapSwitcher::SwitchLightprobes(int confIndex) {
  if (LightmapMagic* magic = Magic()) magic->SwitchLightprobes(confIndex);
}

void LightmapSwitcher::SwitchReflectionProbes(int confIndex) {
  if (LightmapMagic* magic = Magic()) magic->SwitchReflectionProbes(confIndex);
}

void LightmapSwitcher::Apply(int confIndex) {
  LightmapMagic* magic = Magic();
  // Callers in this class pass 0 or 1, so two configurations are enough to keep the index in
  // range.
  if (!magic || magic->configurations.size() < 2) return;
  const LightmapConfig& config = magic->configurations[static_cast<std::size_t>(confIndex)];
  std::vector<engine::LightmapData> lightmaps;
  // Each entry carries only its far map; the second texture stays null.
  for (const auto& far : config.farLightmaps) lightmaps.push_back({far.Get(), nullptr});
  SwitchLightprobes(confIndex);
  SwitchReflectionProbes(confIndex);
  engine::LightmapSettings::SetLightmaps(std::move(lightmaps));
  engine::RenderSettings::SetSkybox(config.skybox.Get());
  engine::RenderSettings::SetAmbientLight(config.AmbientColor);
  const app::Teleport scene = SceneManager ? SceneManager->CurrentScene() : app::Teleport::EMPTY;
  engine::Log::Info("[LightmapSwitcher] " + core::EnumToString(scene) + " configuration " + std::to_string(confIndex));
}

}  // namespace world
