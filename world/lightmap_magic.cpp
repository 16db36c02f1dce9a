/*
 * Puts a location's baked lighting sets into the engine's render settings: one set whole, a mix of
 * two at a weight, a timed fade, or one renderer's lightmap region patched from a set. Mixes and
 * patches write into textures held in _ld, _rp and _sky rather than into a configuration's, and
 * keep them so that later steps can reuse them. The Queue methods only collect texture work in a
 * batch, which their caller must run. nearest_ names the closer set, which supplies what is not,
 * or cannot be, mixed. SwitchConfig drops the held textures and starts afresh.
 */
#include "world/lightmap_magic.h"

#include <cmath>
#include <cstdlib>
#include <span>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "world/lighting_blend.h"

namespace world {
namespace {

// An index outside the list reads as null, like an empty entry, so callers can walk lists of
// unequal length and pass a renderer's negative lightmap index without checks of their own.
template <class T>
std::shared_ptr<T> At(const std::vector<engine::AssetRef<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].Get();
}

// Writes rows of the blend of two level-0 pictures of one size, read as float pixels whatever their formats;
// holds both textures, since the row writers may run after the caller's references are gone.
engine::TextureRewriteBatch::RowWriter BlendRows(std::shared_ptr<const engine::ui::Texture> first,
                                                 std::shared_ptr<const engine::ui::Texture> second,
                                                 const engine::TextureLevels& levelsA,
                                                 const engine::TextureLevels& levelsB, float t) {
  // The two level sets are captured by address and not copied, so they must stay valid until the
  // batch has run; the weight is captured by value.
  return [first = std::move(first), second = std::move(second), a = &levelsA, b = &levelsB, t](
             int y, std::span<engine::Color> row) {
    // Per thread and kept: the rows stay in the cache from one row to the next.
    thread_local std::vector<engine::Color> rowA;
    thread_local std::vector<engine::Color> rowB;
    // Buffers shared by textures of different widths must be resized for each row; at an unchanged
    // width this allocates nothing.
    rowA.resize(row.size());
    rowB.resize(row.size());
    a->ReadRow(0, y, rowA);
    b->ReadRow(0, y, rowB);
    // Locals, not the captures: the row's writes could otherwise alias them, and the loop would reload them
    // at every texel instead of running vectorised.
    const engine::Color* from = rowA.data();
    const engine::Color* to = rowB.data();
    const float weight = t;
    engine::Color* out = row.data();
    const std::size_t width = row.size();
    for (std::size_t x = 0; x < width; ++x) out[x] = Blend(from[x], to[x], weight);
  };
}

std::shared_ptr<engine::Texture2D> CopyOf(const std::shared_ptr<engine::Texture2D>& texture) {
  return texture ? engine::Texture2D::CreateCopy(*texture) : nullptr;
}

}  // namespace

void LightmapMagic::DeclareFields(engine::FieldSink& f) {
  f("configurations", configurations);
  engine::Behaviour::DeclareFields(f);
}

// The first configuration is the one a location starts with, and enabling the component again
// returns to it, dropping any blend or patch.
void LightmapMagic::OnEnable() {
  if (!configurations.empty()) SwitchConfig(configurations[0].name);
}

// The comparison is exact and the first match wins, so a later configuration with the same name
// cannot be reached by name. Callers must handle -1 before indexing.
int LightmapMagic::FindConfigurationIndex(const std::string& configName) const {
  for (std::size_t i = 0; i < configurations.size(); ++i)
    if (configurations[i].name == configName) return static_cast<int>(i);
  return -1;
}

// Needs valid indices and nearest_ already set, since the message names the set used instead. The
// pair is ordered: "0/1/skybox" and "1/0/skybox" are separate keys and are each logged once.
void LightmapMagic::Mismatch(int a, int b, const std::string& entry) {
  // Once per pair and entry until the next switch: a fade would repeat it every frame.
  if (!reported_.insert(std::to_string(a) + "/" + std::to_string(b) + "/" + entry).second) return;
  engine::Log::Error("[LightmapMagic] Configurations " + configurations[static_cast<std::size_t>(a)].name + " and " +
                     configurations[static_cast<std::size_t>(b)].name + " do not match at " + entry +
                     "; switched to " + configurations[static_cast<std::size_t>(nearest_)].name);
}

// The held textures are dropped before the name is looked up, so an unknown name still resets
// State and the caches but leaves the lights, lightmaps, probes and sky as they are installed.
void LightmapMagic::SwitchConfig(const std::string& configName) {
  // Noted before the clearing below, so that the unload request is made only when there was
  // something to release.
  const bool hadCaches = !_ld.empty() || !_rp.empty() || _sky;
  _ld.clear();
  _rp.clear();
  _sky.reset();
  reported_.clear();
  if (hadCaches) engine::Resources::UnloadUnusedAssets();
  State = LightmapState::Normal;
  const int index = FindConfigurationIndex(configName);
  if (index < 0) return;
  // Off before on: a light listed in both of the configuration's lists ends up lit.
  SwitchOffLights(index);
  SwitchOnLights(index);
  SwitchLightmaps(index);
  SwitchLightprobes(index);
  SwitchReflectionProbes(index);
  const LightmapConfig& config = configurations[static_cast<std::size_t>(index)];
  engine::RenderSettings::SetSkybox(config.skybox.Get());
  engine::RenderSettings::SetAmbientLight(config.AmbientColor);
}

void LightmapMagic::SwitchOffLights(int confIndex) {
  for (const auto& light : configurations[static_cast<std::size_t>(confIndex)].lightsToPowerOff)
    if (engine::Light* l = light.Get()) l->SetEnabled(false);
}

void LightmapMagic::SwitchOnLights(int confIndex) {
  for (const auto& light : configurations[static_cast<std::size_t>(confIndex)].lightsToPowerOn)
    if (engine::Light* l = light.Get()) l->SetEnabled(true);
}

// The scene's slot count is kept, not the configuration's. With 3 slots and 2 far lightmaps, slot
// 2 receives null; a configuration's fourth lightmap would be ignored.
void LightmapMagic::SwitchLightmaps(int confIndex) {
  const LightmapConfig& config = configurations[static_cast<std::size_t>(confIndex)];
  std::vector<engine::LightmapData> lightmaps(engine::LightmapSettings::lightmaps().size());
  for (std::size_t k = 0; k < lightmaps.size(); ++k) {
    lightmaps[k].lightmapColor = At(config.farLightmaps, static_cast<int>(k));
    lightmaps[k].lightmapDir = At(config.nearLightmaps, static_cast<int>(k));
  }
  engine::LightmapSettings::SetLightmaps(std::move(lightmaps));
}

// The coefficients must match the scene's probes one to one. An empty list or a different count
// leaves the installed probes untouched, rather than giving some probes another's light.
void LightmapMagic::InstallProbes(const std::vector<SH2>& coefficients) {
  if (coefficients.empty()) return;
  const int count = engine::LightmapSettings::lightProbeCount();
  if (count == 0 || count != static_cast<int>(coefficients.size())) return;
  std::vector<engine::SphericalHarmonicsL2> probes;
  probes.reserve(coefficients.size());
  for (const SH2& probe : coefficients) probes.push_back(probe.ToSphericalHarmonicsL2());
  engine::LightmapSettings::SetBakedProbes(std::move(probes));
}

void LightmapMagic::SwitchLightprobes(int confIndex) {
  InstallProbes(configurations[static_cast<std::size_t>(confIndex)].probesCoeff);
}

// Textures pair with probes by index; a live probe without a texture at its index has its baked
// texture set to null.
void LightmapMagic::SwitchReflectionProbes(int confIndex) {
  const LightmapConfig& config = configurations[static_cast<std::size_t>(confIndex)];
  for (std::size_t k = 0; k < config.reflectionProbes.size(); ++k)
    if (engine::ReflectionProbe* probe = config.reflectionProbes[k].Get())
      probe->SetBakedTexture(At(config.reflectionProbesBakedTextures, static_cast<int>(k)));
}

// An unknown name becomes -1, which the index form turns away before it touches the scene.
void LightmapMagic::BlendConfigs(const std::string& configName1, const std::string& configName2, float alpha,
                                 bool switchLights, bool blendReflectionProbes, bool blendSkyboxes,
                                 bool blendLightprobes, bool blendLightmaps) {
  BlendConfigs(FindConfigurationIndex(configName1), FindConfigurationIndex(configName2), alpha, switchLights,
               blendReflectionProbes, blendSkyboxes, blendLightprobes, blendLightmaps);
}

// Each flag chooses between mixing a part and taking it whole from the nearer set. The ambient
// colour is not touched here, so it stays as the last SwitchConfig left it. State becomes Blended
// even when an index is rejected.
void LightmapMagic::BlendConfigs(int index1, int index2, float alpha, bool switchLights, bool blendReflectionProbes,
                                 bool blendSkyboxes, bool blendLightprobes, bool blendLightmaps) {
  State = LightmapState::Blended;
  const int count = static_cast<int>(configurations.size());
  if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count) return;
  // Exactly 0.5 still counts as the first set; 0.51 takes the second. Lights can only be on or
  // off, so with switchLights they change over at this point.
  nearest_ = alpha > 0.5f ? index2 : index1;
  if (switchLights) {
    SwitchOffLights(nearest_);
    SwitchOnLights(nearest_);
  }
  if (!blendReflectionProbes) SwitchReflectionProbes(nearest_);
  if (!blendLightmaps) SwitchLightmaps(nearest_);
  if (!blendLightprobes) SwitchLightprobes(nearest_);
  if (!blendSkyboxes) engine::RenderSettings::SetSkybox(configurations[static_cast<std::size_t>(nearest_)].skybox.Get());
  // One batch gathers the lightmap, sky and reflection work so that it runs together. Light probes
  // are plain numbers and are mixed at once.
  engine::TextureRewriteBatch batch;
  if (blendLightmaps) QueueLightmapBlend(index1, index2, alpha, batch);
  if (blendLightprobes) BlendLightProbes(index1, index2, alpha);
  if (blendSkyboxes) QueueSkyboxBlend(index1, index2, alpha, batch);
  if (blendReflectionProbes) QueueReflectionProbeBlend(index1, index2, alpha, batch);
  // The steps above have already handed the destination textures to the scene, but their pixels
  // are brought to this alpha only here, so no return may come between queueing and this call.
  batch.Run();
}

// Mixes the lightmaps alone. Unlike BlendConfigs it checks neither index, so both must be valid;
// the same holds for the two methods below.
void LightmapMagic::BlendLightmaps(int a, int b, float alpha) {
  engine::TextureRewriteBatch batch;
  QueueLightmapBlend(a, b, alpha, batch);
  batch.Run();
}

void LightmapMagic::BlendSkyboxes(int a, int b, float alpha) {
  engine::TextureRewriteBatch batch;
  QueueSkyboxBlend(a, b, alpha, batch);
  batch.Run();
}

void LightmapMagic::BlendReflectionProbes(int a, int b, float alpha) {
  engine::TextureRewriteBatch batch;
  QueueReflectionProbeBlend(a, b, alpha, batch);
  batch.Run();
}

// Fills one _ld entry per scene slot and installs them all. Equal indices return before anything
// is queued or installed, leaving the scene's current lightmaps in place.
void LightmapMagic::QueueLightmapBlend(int a, int b, float alpha, engine::TextureRewriteBatch& batch) {
  if (a == b) return;
  nearest_ = alpha > 0.5f ? b : a;
  const LightmapConfig& first = configurations[static_cast<std::size_t>(a)];
  const LightmapConfig& second = configurations[static_cast<std::size_t>(b)];
  const LightmapConfig& near = configurations[static_cast<std::size_t>(nearest_)];
  const std::size_t count = engine::LightmapSettings::lightmaps().size();
  // A changed slot count makes the held entries useless as destinations, so all are dropped and
  // made anew; at an equal count they are written again in place.
  if (_ld.size() != count) _ld.assign(count, {});
  for (std::size_t k = 0; k < count; ++k) {
    const int i = static_cast<int>(k);
    // Far lightmaps go by list length, so an empty entry within the list counts as a mismatch. A
    // slot beyond the list keeps what _ld held, which is null after a fresh assign.
    if (i < static_cast<int>(first.farLightmaps.size())) {
      auto blended =
          QueueTextureBlend(At(first.farLightmaps, i), At(second.farLightmaps, i), _ld[k].lightmapColor, alpha, batch);
      if (!blended) {
        Mismatch(a, b, "farLightmaps[" + std::to_string(k) + "]");
        // A copy: the cache is written in place by later steps and must never be a configuration's own texture.
        blended = CopyOf(At(near.farLightmaps, i));
      }
      _ld[k].lightmapColor = std::move(blended);
    }
    // Near lightmaps may rightly be empty, so here the test is for a texture, not a length: a slot
    // without one in the first set is passed over without a report.
    if (At(first.nearLightmaps, i)) {
      auto blended =
          QueueTextureBlend(At(first.nearLightmaps, i), At(second.nearLightmaps, i), _ld[k].lightmapDir, alpha, batch);
      if (!blended) {
        Mismatch(a, b, "nearLightmaps[" + std::to_string(k) + "]");
        blended = CopyOf(At(near.nearLightmaps, i));
      }
      _ld[k].lightmapDir = std::move(blended);
    }
  }
  // Passed as a copy, not moved, because the next step needs _ld for its destinations.
  engine::LightmapSettings::SetLightmaps(_ld);
}

// Mixes probe by probe, then installs the result through the count check of InstallProbes. Nothing
// happens when the first set has no probes.
void LightmapMagic::BlendLightProbes(int a, int b, float alpha) {
  const LightmapConfig& first = configurations[static_cast<std::size_t>(a)];
  if (a == b || first.probesCoeff.empty()) return;
  nearest_ = alpha > 0.5f ? b : a;
  const LightmapConfig& second = configurations[static_cast<std::size_t>(b)];
  // Sets of different length cannot be paired by index, so the nearer one is used whole; if that
  // one is empty, the installed probes stay.
  if (second.probesCoeff.size() != first.probesCoeff.size()) {
    Mismatch(a, b, "probesCoeff");
    InstallProbes(configurations[static_cast<std::size_t>(nearest_)].probesCoeff);
    return;
  }
  std::vector<SH2> blended(first.probesCoeff.size());
  for (std::size_t i = 0; i < blended.size(); ++i) {
    const auto x = first.probesCoeff[i].ToSphericalHarmonicsL2();
    const auto y = second.probesCoeff[i].ToSphericalHarmonicsL2();
    engine::SphericalHarmonicsL2 mixed;
    // Spherical harmonics are linear in light, so mixing the coefficients mixes the light itself:
    // 4 and 8 at alpha 0.25 give 4 x 0.75 + 8 x 0.25 = 5.
    for (std::size_t c = 0; c < mixed.values.size(); ++c) mixed.values[c] = Blend(x.values[c], y.values[c], alpha);
    blended[i].FromSphericalHarmonicsL2(mixed);
  }
  InstallProbes(blended);
}

// Mixes the sky face by face into the held material _sky. When either set lacks a sky there is
// nothing to mix, and the nearer set's own material, possibly null, is installed.
void LightmapMagic::QueueSkyboxBlend(int a, int b, float alpha, engine::TextureRewriteBatch& batch) {
  if (a == b) return;
  nearest_ = alpha > 0.5f ? b : a;
  const auto skyA = configurations[static_cast<std::size_t>(a)].skybox.Get();
  const auto skyB = configurations[static_cast<std::size_t>(b)].skybox.Get();
  const auto skyNear = configurations[static_cast<std::size_t>(nearest_)].skybox.Get();
  if (!skyA || !skyB) {
    Mismatch(a, b, "skybox");
    engine::RenderSettings::SetSkybox(skyNear);
    return;
  }
  // The copy brings the shader settings of the first sky met and is kept until SwitchConfig. Its
  // faces are emptied because they still name the configuration's own textures, which must not
  // serve as destinations.
  if (!_sky) {
    _sky = engine::Material::CreateCopy(*skyA);
    for (const char* face : kSkyboxFaces) _sky->SetTexture(face, nullptr);
  }
  for (const char* face : kSkyboxFaces) {
    const auto faceA = std::dynamic_pointer_cast<engine::Texture2D>(skyA->GetTexture(face));
    const auto faceB = std::dynamic_pointer_cast<engine::Texture2D>(skyB->GetTexture(face));
    // A face that is missing, or is not a 2D texture, in either sky is skipped without a report,
    // so _sky keeps what it had there, null in a new copy.
    if (!faceA || !faceB) continue;
    auto blended =
        QueueTextureBlend(faceA, faceB, std::dynamic_pointer_cast<engine::Texture2D>(_sky->GetTexture(face)), alpha, batch);
    if (!blended) {
      Mismatch(a, b, std::string("skybox ") + face);
      blended = CopyOf(std::dynamic_pointer_cast<engine::Texture2D>(skyNear->GetTexture(face)));
    }
    _sky->SetTexture(face, blended);
  }
  engine::RenderSettings::SetSkybox(_sky);
}

// Works on the first set's probes and takes the second set's textures by the same index. Unlike
// the lightmap and sky steps it also runs for equal indices, which gives the probes held copies of
// the set's cubemaps.
void LightmapMagic::QueueReflectionProbeBlend(int a, int b, float alpha, engine::TextureRewriteBatch& batch) {
  nearest_ = alpha > 0.5f ? b : a;
  const LightmapConfig& first = configurations[static_cast<std::size_t>(a)];
  const LightmapConfig& second = configurations[static_cast<std::size_t>(b)];
  const LightmapConfig& near = configurations[static_cast<std::size_t>(nearest_)];
  // Held cubemaps belong to probes by index, so a different probe count starts the list again with
  // nulls, and new copies are made below.
  if (_rp.size() != first.reflectionProbes.size()) _rp.assign(first.reflectionProbes.size(), nullptr);
  for (std::size_t i = 0; i < _rp.size(); ++i) {
    const int k = static_cast<int>(i);
    auto blended = QueueCubemapBlend(At(first.reflectionProbesBakedTextures, k),
                                     At(second.reflectionProbesBakedTextures, k), _rp[i], alpha, batch);
    if (!blended) {
      Mismatch(a, b, "reflectionProbesBakedTextures[" + std::to_string(i) + "]");
      const auto nearCube = At(near.reflectionProbesBakedTextures, k);
      blended = nearCube ? engine::Cubemap::CreateCopy(*nearCube) : nullptr;
    }
    _rp[i] = blended;
    // The held cubemap is updated even if its probe has been destroyed, so the indices stay
    // aligned.
    if (engine::ReflectionProbe* probe = first.reflectionProbes[i].Get()) probe->SetBakedTexture(blended);
  }
}

// Mixes and finishes in one call. The caller must use the returned texture: destTex may have been
// replaced by a new copy, and null comes back when the two sources do not match.
std::shared_ptr<engine::Texture2D> LightmapMagic::BlendTexture2D(const std::shared_ptr<engine::Texture2D>& tex1,
                                                                 const std::shared_ptr<engine::Texture2D>& tex2,
                                                                 std::shared_ptr<engine::Texture2D> destTex, float alpha) {
  engine::TextureRewriteBatch batch;
  destTex = QueueTextureBlend(tex1, tex2, std::move(destTex), alpha, batch);
  batch.Run();
  return destTex;
}

std::shared_ptr<engine::Cubemap> LightmapMagic::BlendCubemap(const std::shared_ptr<engine::Cubemap>& c1,
                                                             const std::shared_ptr<engine::Cubemap>& c2,
                                                             std::shared_ptr<engine::Cubemap> dest, float alpha) {
  engine::TextureRewriteBatch batch;
  dest = QueueCubemapBlend(c1, c2, std::move(dest), alpha, batch);
  batch.Run();
  return dest;
}

// Returns the destination before its pixels are written. Null means the sources differ in size or
// level count, or one is absent. Their formats may differ, since rows are read as colours; the
// result has the format of tex1.
std::shared_ptr<engine::Texture2D> LightmapMagic::QueueTextureBlend(const std::shared_ptr<engine::Texture2D>& tex1,
                                                                    const std::shared_ptr<engine::Texture2D>& tex2,
                                                                    std::shared_ptr<engine::Texture2D> destTex,
                                                                    float alpha, engine::TextureRewriteBatch& batch) {
  if (!tex1 || !tex2 || tex1->GetWidth() != tex2->GetWidth() || tex1->GetHeight() != tex2->GetHeight() ||
      tex1->mipCount() != tex2->mipCount())
    return nullptr;
  // A destination is reused only if it has the shape and format of tex1 and is neither source.
  // Writing into a source would feed each result into the next step of a fade and spoil the baked
  // picture.
  if (!destTex || destTex == tex1 || destTex == tex2 || destTex->GetWidth() != tex1->GetWidth() ||
      destTex->GetHeight() != tex1->GetHeight() || destTex->mipCount() != tex1->mipCount() ||
      destTex->GetFormat() != tex1->GetFormat())
    destTex = engine::Texture2D::CreateCopy(*tex1);
  // Only level 0 is blended: the regeneration rebuilds every other level from it, so blending them too (as the
  // baking tools do) would be overwritten unseen.
  batch.Add(destTex, BlendRows(tex1, tex2, tex1->Levels(), tex2->Levels(), alpha));
  return destTex;
}

std::shared_ptr<engine::Cubemap> LightmapMagic::QueueCubemapBlend(const std::shared_ptr<engine::Cubemap>& c1,
                                                                  const std::shared_ptr<engine::Cubemap>& c2,
                                                                  std::shared_ptr<engine::Cubemap> dest, float alpha,
                                                                  engine::TextureRewriteBatch& batch) {
  // Cube faces are square, so comparing widths also covers heights.
  if (!c1 || !c2 || c1->GetWidth() != c2->GetWidth() || c1->mipCount() != c2->mipCount()) return nullptr;
  if (!dest || dest == c1 || dest == c2 || dest->GetWidth() != c1->GetWidth() || dest->mipCount() != c1->mipCount() ||
      dest->GetFormat() != c1->GetFormat())
    dest = engine::Cubemap::CreateCopy(*c1);
  // One row writer per face, placed by the face's enum value, so each face is mixed from the same
  // face of both cubemaps.
  std::array<engine::TextureRewriteBatch::RowWriter, 6> faces;
  for (engine::CubemapFace face : engine::kCubemapFaces)
    faces[static_cast<std::size_t>(face)] =
        BlendRows(c1, c2, c1->Levels(face), c2->Levels(face), alpha);
  batch.Add(dest, std::move(faces));
  return dest;
}

// The size comes from the source, so a null source must be turned away here; the destination then
// comes back unchanged.
std::shared_ptr<engine::Texture2D> LightmapMagic::CopyTexture(const std::shared_ptr<engine::Texture2D>& sourceTex,
                                                              std::shared_ptr<engine::Texture2D> destTex) {
  if (!sourceTex) return destTex;
  return CopyTexture(sourceTex, std::move(destTex), 0, 0, sourceTex->GetWidth(), sourceTex->GetHeight());
}

// Copies one rectangle, given in level 0 pixels, at every level of the source. Without a
// destination the whole source is copied, not just the rectangle, so the result is always a
// complete picture.
std::shared_ptr<engine::Texture2D> LightmapMagic::CopyTexture(const std::shared_ptr<engine::Texture2D>& sourceTex,
                                                              std::shared_ptr<engine::Texture2D> destTex, int x, int y,
                                                              int width, int height) {
  if (!destTex) return CopyOf(sourceTex);
  if (!sourceTex) return destTex;
  for (int m = 0; m < sourceTex->mipCount(); ++m) {
    // Each level halves the one before. For x = 100 and width = 50, level 2 divides by 4: the
    // block starts at 25 and is 12 wide, 12.5 rounded down.
    const float s = static_cast<float>(1 << m);
    const int bx = std::abs(static_cast<int>(std::floor(static_cast<float>(x) / s)));
    const int by = std::abs(static_cast<int>(std::floor(static_cast<float>(y) / s)));
    int bw = std::abs(static_cast<int>(std::floor(static_cast<float>(width) / s)));
    int bh = std::abs(static_cast<int>(std::floor(static_cast<float>(height) / s)));
    const int levelWidth = static_cast<int>(std::floor(static_cast<float>(sourceTex->GetWidth()) / s));
    const int levelHeight = static_cast<int>(std::floor(static_cast<float>(sourceTex->GetHeight()) / s));
    // Cuts the block at the level's edge: in a level 256 wide, a block from 200 with width 100 is
    // cut to 56.
    if (bx + bw > levelWidth) bw = levelWidth - bx;
    if (by + bh > levelHeight) bh = levelHeight - by;
    // A block starting at or past the level's edge has nothing to copy (and no negative width).
    if (bw <= 0 || bh <= 0) continue;
    destTex->CopyBlock(*sourceTex, m, bx, by, bw, bh, bx, by);
  }
  destTex->Apply(true);
  return destTex;
}

// Replaces the part of the lightmap this renderer uses with the same part of another set. Both
// checks come before any change, so a failed call leaves State and the lightmaps alone.
void LightmapMagic::PatchRendererWithConfig(engine::Renderer& renderer, const std::string& configName) {
  const int index = FindConfigurationIndex(configName);
  const std::string what = "renderer of '" + renderer.GetNode().GetName() + "'";
  if (index < 0) {
    engine::Log::Error("[LightmapMagic] No configuration " + configName + " to patch the " + what);
    return;
  }
  const LightmapConfig& config = configurations[static_cast<std::size_t>(index)];
  const int i = renderer.lightmapIndex;
  const auto& scene = engine::LightmapSettings::lightmaps();
  const auto source = At(config.farLightmaps, i);
  // A negative index has already given a null source, so only the upper bound is tested; past this
  // point i is a valid index into the scene's slots.
  if (!source || i >= static_cast<int>(scene.size())) {
    engine::Log::Error("[LightmapMagic] The " + what + " has lightmap index " + std::to_string(i) +
                       ", outside configuration " + configName);
    return;
  }
  // The patch writes in place, so the installed lightmaps, which may be a configuration's own, are
  // copied first. When _ld already has the right size it is kept, and patches add up over earlier
  // patches or blends.
  if (_ld.size() != scene.size()) {
    std::vector<engine::LightmapData> copies(scene.size());
    for (std::size_t k = 0; k < scene.size(); ++k) {
      copies[k].lightmapColor = CopyOf(scene[k].lightmapColor);
      if (!configurations.empty() && At(configurations[0].nearLightmaps, static_cast<int>(k)))
        copies[k].lightmapDir = CopyOf(scene[k].lightmapDir);
    }
    _ld = std::move(copies);
  }
  State = LightmapState::Patched;
  const auto near = At(config.nearLightmaps, i);
  // The scale is in x and y, the offset in z and w, as fractions of the lightmap. For (0.25, 0.5,
  // 0.5, 0.25) at 1024 x 1024 the rectangle starts at 512, 256 and measures 256 x 512.
  const glm::vec4 so = renderer.lightmapScaleOffset;
  const float w = static_cast<float>(source->GetWidth());
  const float h = static_cast<float>(source->GetHeight());
  const int x = static_cast<int>(std::floor(so.z * w));
  const int y = static_cast<int>(std::floor(so.w * h));
  const int width = static_cast<int>(std::floor(so.x * w));
  const int height = static_cast<int>(std::floor(so.y * h));
  engine::LightmapData& entry = _ld[static_cast<std::size_t>(i)];
  entry.lightmapColor = CopyTexture(source, entry.lightmapColor, x, y, width, height);
  if (near) entry.lightmapDir = CopyTexture(near, entry.lightmapDir, x, y, width, height);
  engine::LightmapSettings::SetLightmaps(_ld);
}

// Returns at once; with a positive duration the mixing is done by the routine, one step per frame.
void LightmapMagic::FadeFromTo(const std::string& configName1, const std::string& configName2, float duration,
                               bool switchLights, bool blendReflectionProbes, bool blendSkyboxes, bool blendLightprobes,
                               bool blendLightmaps) {
  // No time to fade over: one step to the end (the stepped form would divide 0 by 0).
  if (!(duration > 0.f)) {
    BlendConfigs(configName1, configName2, 1.f, switchLights, blendReflectionProbes, blendSkyboxes, blendLightprobes,
                 blendLightmaps);
    return;
  }
  StartRoutine(Fade(configName1, configName2, duration, switchLights, blendReflectionProbes, blendSkyboxes,
                    blendLightprobes, blendLightmaps));
}

// The names are taken by value because the routine outlives the call that started it, and
// references to the caller's strings could dangle after the first wait.
engine::Coroutine LightmapMagic::Fade(std::string configName1, std::string configName2, float duration,
                                      bool switchLights, bool blendReflectionProbes, bool blendSkyboxes,
                                      bool blendLightprobes, bool blendLightmaps) {
  const engine::Time& time = GetEngine().GetTime();
  const float start = time.time;
  const float end = start + duration;
  // The loop condition keeps alpha from passing 1. With start 10 and duration 2, time 11 gives 0.5
  // and the first set is still nearest; time 11.5 gives 0.75 and the second is.
  while (time.time <= end) {
    BlendConfigs(configName1, configName2, (time.time - start) / (end - start), switchLights, blendReflectionProbes,
                 blendSkyboxes, blendLightprobes, blendLightmaps);
    co_await engine::NextFrame{};
  }
}

}  // namespace world
