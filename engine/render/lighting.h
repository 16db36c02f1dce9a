#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/material.h"
#include "engine/render/texture2d.h"

namespace engine {

// One installed lightmap: its colour texture and, for directional baking, its direction texture.
struct LightmapData {
  std::shared_ptr<Texture2D> lightmapColor;
  std::shared_ptr<Texture2D> lightmapDir;
};

// Second-order spherical harmonics of one light probe: 9 coefficients for each of red, green and blue.
struct SphericalHarmonicsL2 {
  static constexpr int kChannels = 3;
  static constexpr int kCoefficients = 9;
  std::array<float, kChannels * kCoefficients> values{};

  float& operator()(int channel, int coefficient) { return values[static_cast<std::size_t>(channel * kCoefficients + coefficient)]; }
  float operator()(int channel, int coefficient) const {
    return values[static_cast<std::size_t>(channel * kCoefficients + coefficient)];
  }
  bool operator==(const SphericalHarmonicsL2&) const = default;
};

// The installed lightmaps and baked light probes of the loaded scenes. A scene load resets them to what the
// new scene's SceneLighting installs (nothing without one).
class LightmapSettings {
 public:
  static const std::vector<LightmapData>& lightmaps();
  static void SetLightmaps(std::vector<LightmapData> lightmaps);
  // The scene's probe count is fixed by its LightProbeGroup components.
  static int lightProbeCount();
  static const std::vector<SphericalHarmonicsL2>& bakedProbes();
  // Refused, with an error line, unless there is exactly one value per probe of the scene.
  static bool SetBakedProbes(std::vector<SphericalHarmonicsL2> probes);
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The global render settings of the loaded scenes: skybox, ambient light and fog.
class RenderSettings {
 public:
  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  static Color ambientLight();
  static void SetAmbientLight(const Color& color);
  static bool fog();
  static void SetFog(bool on);
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  static Color fogColor();
  static void SetFogColor(const Color& color);
  static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  static float fogEndDistance();
  static void SetFogEndDistance(float distance);
};

// A scene light; the stand-in draws nothing, so only its switch matters.
class Light : public Behaviour {};

// A reflection probe with the cube map baked for it.
class ReflectionProbe : public Behaviour {
 public:
  std::shared_ptr<Cubemap> bakedTexture() const { return baked_ ? baked_ : bakedAsset_.Get(); }
  void SetBakedTexture(std::shared_ptr<Cubemap> cubemap) { baked_ = std::move(cubemap); }

 protected:
  void DeclareFields(FieldSink& f) override;

 private:
  AssetRef<Cubemap> bakedAsset_;
  std::shared_ptr<Cubemap> baked_;
};

// Baked probe positions of a scene; their count is the scene's light-probe count.
class LightProbeGroup : public Behaviour {
 public:
  std::vector<glm::vec3> probePositions;
  int ProbeCount() const { return static_cast<int>(probePositions.size()); }

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;
};

// The lighting a scene file brings: its lightmaps, skybox, ambient light and fog, installed when created.
class SceneLighting : public Behaviour {
 public:
  struct LightmapEntry {
    AssetRef<Texture2D> color;
    AssetRef<Texture2D> direction;
    void DeclareFields(FieldSink& f);
  };
  std::vector<LightmapEntry> lightmaps;
  AssetRef<Material> skybox;
  Color ambientLight{0.f, 0.f, 0.f, 1.f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogStartDistance = 0.f;
  float fogEndDistance = 300.f;

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
};

namespace detail {
// Back to the empty lighting of an engine without scenes (a scene load calls it before building).
void ResetSceneLighting();
}  // namespace detail

}  // namespace engine
