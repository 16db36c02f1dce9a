#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/color.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/render/lighting.h"
#include "engine/render/texture2d.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

// One light probe's second-order spherical harmonics as the scenes store them: d{channel}{coefficient}.
struct SH2 {
  float d00 = 0, d01 = 0, d02 = 0, d03 = 0, d04 = 0, d05 = 0, d06 = 0, d07 = 0, d08 = 0;
  float d10 = 0, d11 = 0, d12 = 0, d13 = 0, d14 = 0, d15 = 0, d16 = 0, d17 = 0, d18 = 0;
  float d20 = 0, d21 = 0, d22 = 0, d23 = 0, d24 = 0, d25 = 0, d26 = 0, d27 = 0, d28 = 0;

  SH2 Duplicate() const { return *this; }
  engine::SphericalHarmonicsL2 ToSphericalHarmonicsL2() const;
  void FromSphericalHarmonicsL2(const engine::SphericalHarmonicsL2& value);
  void DeclareFields(engine::FieldSink& f);

  // The 27 fields in declaration order, red first: entry [channel x 9 + coefficient].
  static const std::array<float SH2::*, 27> kFields;
};

// One baked lighting set of a location: lightmaps, probes, reflections, skybox and ambient light.
struct LightmapConfig {
  std::string name;
  engine::AssetRef<engine::Material> skybox;
  std::vector<engine::AssetRef<engine::Texture2D>> farLightmaps;
  // Directional lightmaps; entries may be empty.
  std::vector<engine::AssetRef<engine::Texture2D>> nearLightmaps;
  engine::Color AmbientColor{0.f, 0.f, 0.f, 0.f};
  // Stored and copied; not applied.
  engine::Color Fog{0.f, 0.f, 0.f, 0.f};
  std::vector<engine::Ref<engine::Light>> lightsToPowerOn;
  std::vector<engine::Ref<engine::Light>> lightsToPowerOff;
  std::vector<SH2> probesCoeff;
  std::vector<engine::Ref<engine::ReflectionProbe>> reflectionProbes;
  std::vector<engine::AssetRef<engine::Cubemap>> reflectionProbesBakedTextures;

  // Named name + "_copy"; the arrays are copies, the textures, materials, lights and probes shared.
  LightmapConfig Duplicate() const;
  void DeclareFields(engine::FieldSink& f);
};

}  // namespace world
