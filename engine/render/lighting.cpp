/*
 * Serves the static lighting and render settings out of the current engine's RenderModule, so the
 * settings belong to an engine and not to these classes. Probe groups register with that module
 * for as long as they exist, and their summed positions fix how many baked probes are accepted. A
 * SceneLighting component copies its fields into the settings when it is created.
 * ResetSceneLighting has to run before that, since it would wipe what the component installed.
 */
#include "engine/render/lighting.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/render/render_module.h"

namespace engine {
namespace {

using detail::RenderModule;

RenderModule::Lighting& State() {
  if (RenderModule* module = CurrentModule<RenderModule>()) return module->lighting;
  // Without an engine there is no scene to light; reads see the defaults.
  static RenderModule::Lighting none;
  // Cleared on each call, so a value written without an engine is gone at the next access, and a
  // reference handed out earlier sees the defaults again.
  none = {};
  return none;
}

}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() { return State().lightmaps; }
void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) { State().lightmaps = std::move(lightmaps); }

// Summed anew on each call, so edits to a group's positions show at once. Groups register on
// creation and not on enabling, so disabling one does not unregister it.
int LightmapSettings::lightProbeCount() {
  RenderModule* module = CurrentModule<RenderModule>();
  if (!module) return 0;
  int count = 0;
  module->probeGroups.ForEach([&](LightProbeGroup& group) {
    count += group.ProbeCount();
  });
  return count;
}

const std::vector<SphericalHarmonicsL2>& LightmapSettings::bakedProbes() { return State().probes; }

// Groups of 4 and 6 positions accept exactly 10 probes; on a mismatch the previous probes stay
// installed. Without an engine the count is 0, so only an empty list passes. The sizes are
// compared only here: probes already stored are not adjusted when groups change later.
bool LightmapSettings::SetBakedProbes(std::vector<SphericalHarmonicsL2> probes) {
  const int count = lightProbeCount();
  if (static_cast<int>(probes.size()) != count) {
    Log::Error("[LightmapSettings] " + std::to_string(probes.size()) + " baked probes for a scene of " +
               std::to_string(count));
    return false;
  }
  State().probes = std::move(probes);
  return true;
}

std::shared_ptr<Material> RenderSettings::skybox() { return State().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { State().skybox = std::move(material); }
Color RenderSettings::ambientLight() { return State().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { State().ambient = color; }
bool RenderSettings::fog() { return State().fog; }
void RenderSettings::SetFog(bool on) { State().fog = on; }
FogMode RenderSettings::fogMode() { return State().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { State().fogMode = mode; }
Color RenderSettings::fogColor() { return State().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { State().fogColor = color; }
float RenderSettings::fogStartDistance() { return State().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { State().fogStart = distance; }
float RenderSettings::fogEndDistance() { return State().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { State().fogEnd = distance; }

// Only the asset reference is a field. A cube map set from code is kept in baked_, which
// bakedTexture() prefers over the asset.
void ReflectionProbe::DeclareFields(FieldSink& f) {
  f("bakedTexture", bakedAsset_);
  Behaviour::DeclareFields(f);
}

void LightProbeGroup::DeclareFields(FieldSink& f) {
  f("probePositions", probePositions);
  Behaviour::DeclareFields(f);
}

void LightProbeGroup::OnCreate() {
  if (RenderModule* module = CurrentModule<RenderModule>()) module->probeGroups.Add(*this);
}

// Looks the module up without making one, unlike OnCreate: there is nothing to remove from a
// module that does not exist.
void LightProbeGroup::OnDestroy() {
  if (RenderModule* module = FindCurrentModule<RenderModule>()) module->probeGroups.Remove(*this);
}

void SceneLighting::LightmapEntry::DeclareFields(FieldSink& f) {
  f("color", color);
  f("direction", direction);
}

void SceneLighting::DeclareFields(FieldSink& f) {
  f("lightmaps", lightmaps);
  f("skybox", skybox);
  f("ambientLight", ambientLight);
  f("fog", fog);
  f("fogColor", fogColor);
  f("fogStartDistance", fogStartDistance);
  f("fogEndDistance", fogEndDistance);
  Behaviour::DeclareFields(f);
}

// Replaces the whole lightmap list and every render setting, so with several of these components
// the last one created wins. The entries keep their order because Renderer::lightmapIndex is a
// position in this list. Fog mode has no field of its own and is set to Linear, the mode that uses
// the start and end distances. Baked probes are not touched.
void SceneLighting::OnCreate() {
  std::vector<LightmapData> installed;
  for (const LightmapEntry& entry : lightmaps) installed.push_back({entry.color.Get(), entry.direction.Get()});
  LightmapSettings::SetLightmaps(std::move(installed));
  RenderSettings::SetSkybox(skybox.Get());
  RenderSettings::SetAmbientLight(ambientLight);
  RenderSettings::SetFog(fog);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(fogColor);
  RenderSettings::SetFogStartDistance(fogStartDistance);
  RenderSettings::SetFogEndDistance(fogEndDistance);
}

namespace detail {
// Assigning a fresh Lighting also drops the baked probes and turns fog off, with distances back at
// 0 and 300. The probe groups are kept outside Lighting and stay registered.
void ResetSceneLighting() {
  if (RenderModule* module = FindCurrentModule<RenderModule>()) module->lighting = {};
}
}  // namespace detail

}  // namespace engine
