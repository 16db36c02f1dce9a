#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_rewrite_batch.h"
#include "engine/routines/coroutine.h"
#include "world/lightmap_config.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

enum class LightmapState { Normal = 0, Blended = 1, Patched = 2 };

// A location's baked lighting sets (configuration 0 the day, 1 the night): switches to one, blends two texel
// by texel, fades between them over time, or patches one renderer's region from another set. Mismatched
// entries (missing textures, other sizes or mip counts, other probe or cube-map counts) are logged and
// switched to the nearer set instead of blended, so no read leaves either array.
class LightmapMagic final : public engine::Behaviour {
 public:
  static constexpr std::array<const char*, 6> kSkyboxFaces{"_FrontTex", "_BackTex", "_LeftTex",
                                                           "_RightTex", "_UpTex",   "_DownTex"};

  LightmapState State = LightmapState::Normal;
  std::vector<LightmapConfig> configurations;

  void SwitchConfig(const std::string& configName);
  void SwitchConfigAsync(const std::string& configName) { SwitchConfig(configName); }
  void BlendConfigs(const std::string& configName1, const std::string& configName2, float alpha, bool switchLights,
                    bool blendReflectionProbes, bool blendSkyboxes, bool blendLightprobes, bool blendLightmaps);
  void BlendConfigs(int index1, int index2, float alpha, bool switchLights, bool blendReflectionProbes,
                    bool blendSkyboxes, bool blendLightprobes, bool blendLightmaps);
  void FadeFromTo(const std::string& configName1, const std::string& configName2, float duration, bool switchLights,
                  bool blendReflectionProbes, bool blendSkyboxes, bool blendLightprobes, bool blendLightmaps);
  void PatchRendererWithConfig(engine::Renderer& renderer, const std::string& configName);
  int FindConfigurationIndex(const std::string& configName) const;

  void SwitchOffLights(int confIndex);
  void SwitchOnLights(int confIndex);
  void SwitchLightmaps(int confIndex);
  void SwitchLightprobes(int confIndex);
  void SwitchReflectionProbes(int confIndex);
  void BlendLightmaps(int a, int b, float alpha);
  void BlendLightProbes(int a, int b, float alpha);
  void BlendSkyboxes(int a, int b, float alpha);
  void BlendReflectionProbes(int a, int b, float alpha);

  // Null when the two do not match in size and mip count (the caller reports it). A destination of another
  // size or format, or one of the two sources, is replaced by a copy of the first. Each texel is blended in
  // floats and written in the destination's format: quantised for the 8-bit packaged sets, as writing float
  // pixels into an 8-bit texture is on the platforms. The texels are spread over the shared worker pool; any
  // pool size gives the same bits.
  static std::shared_ptr<engine::Texture2D> BlendTexture2D(const std::shared_ptr<engine::Texture2D>& tex1,
                                                           const std::shared_ptr<engine::Texture2D>& tex2,
                                                           std::shared_ptr<engine::Texture2D> destTex, float alpha);
  static std::shared_ptr<engine::Cubemap> BlendCubemap(const std::shared_ptr<engine::Cubemap>& c1,
                                                       const std::shared_ptr<engine::Cubemap>& c2,
                                                       std::shared_ptr<engine::Cubemap> dest, float alpha);
  static std::shared_ptr<engine::Texture2D> CopyTexture(const std::shared_ptr<engine::Texture2D>& sourceTex,
                                                        std::shared_ptr<engine::Texture2D> destTex);
  static std::shared_ptr<engine::Texture2D> CopyTexture(const std::shared_ptr<engine::Texture2D>& sourceTex,
                                                        std::shared_ptr<engine::Texture2D> destTex, int x, int y,
                                                        int width, int height);

  // The caches (tests and the benchmark look at them).
  const std::vector<engine::LightmapData>& BlendedLightmaps() const { return _ld; }
  const std::shared_ptr<engine::Material>& BlendedSkybox() const { return _sky; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnEnable() override;

 private:
  engine::Coroutine Fade(std::string configName1, std::string configName2, float duration, bool switchLights,
                         bool blendReflectionProbes, bool blendSkyboxes, bool blendLightprobes, bool blendLightmaps);
  // The texture blends of one step are queued and run as one job on the worker pool, since most of the set's
  // textures are too small to be worth a job of their own; the step's textures are whole when it returns.
  void QueueLightmapBlend(int a, int b, float alpha, engine::TextureRewriteBatch& batch);
  void QueueSkyboxBlend(int a, int b, float alpha, engine::TextureRewriteBatch& batch);
  void QueueReflectionProbeBlend(int a, int b, float alpha, engine::TextureRewriteBatch& batch);
  static std::shared_ptr<engine::Texture2D> QueueTextureBlend(const std::shared_ptr<engine::Texture2D>& tex1,
                                                              const std::shared_ptr<engine::Texture2D>& tex2,
                                                              std::shared_ptr<engine::Texture2D> destTex, float alpha,
                                                              engine::TextureRewriteBatch& batch);
  static std::shared_ptr<engine::Cubemap> QueueCubemapBlend(const std::shared_ptr<engine::Cubemap>& c1,
                                                            const std::shared_ptr<engine::Cubemap>& c2,
                                                            std::shared_ptr<engine::Cubemap> dest, float alpha,
                                                            engine::TextureRewriteBatch& batch);
  void InstallProbes(const std::vector<SH2>& coefficients);
  void Mismatch(int a, int b, const std::string& entry);

  std::vector<engine::LightmapData> _ld;
  std::vector<std::shared_ptr<engine::Cubemap>> _rp;
  std::shared_ptr<engine::Material> _sky;
  // The nearer configuration of the blend step under way, where mismatched entries are switched to.
  int nearest_ = -1;
  std::set<std::string> reported_;
};

}  // namespace world
