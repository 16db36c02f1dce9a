/*
 * Stores a material's shader, queue, named properties and keywords, and builds one from a JSON
 * asset. LoadAsset goes through Create and the public setters, so a loaded material obeys the same
 * rules as one filled in by code. Floats and colours sit in maps by name; a texture, its offset
 * and its scale share one TextureSlot, which setters reach through Slot and getters through
 * FindSlot. Nothing is sent to the GPU here: SetPass just names this material to GlImmediate.
 */
#include "engine/material.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/render/texture2d.h"
#include "engine/render/gl_immediate.h"
#include "engine/resources.h"

namespace engine {

// Besides the members the header names: "textures": {"_FrontTex": "Textures/Sky/Front"} (CPU textures with
// their mip chains) and "textureScales": {"_RippleTex": [x, y]}.
std::shared_ptr<Material> Material::LoadAsset(std::string_view path) {
  const auto json = Resources::LoadJson(path);
  if (!json) {
    Log::Error("[Material] Can't load the material \"" + std::string(path) + "\"");
    return nullptr;
  }
  // The JSON getters throw on a wrong type, as the shape checks below do on a wrong size. The
  // catch turns them all into null, so a half-filled material never reaches the caller.
  try {
    if (!json->is_object()) throw std::invalid_argument("a material is a JSON object");
    std::shared_ptr<Shader> shader;
    if (json->contains("shader")) {
      const std::string name = json->at("shader").get<std::string>();
      shader = Shader::Find(name);
      if (!shader) Log::Warning("[Material] " + std::string(path) + ": no shader \"" + name + "\"; the plain one is used");
    }
    // A null shader may be passed on: the constructor puts the plain diffuse one in its place.
    auto material = Create(std::move(shader), std::string(path));
    if (json->contains("renderQueue")) material->SetRenderQueue(json->at("renderQueue").get<int>());
    if (json->contains("floats"))
      for (const auto& [name, value] : json->at("floats").items()) material->SetFloat(name, value.get<float>());
    if (json->contains("colors")) {
      for (const auto& [name, value] : json->at("colors").items()) {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4))
          throw std::invalid_argument("colour \"" + name + "\" must be [r, g, b] or [r, g, b, a]");
        // Three components mean opaque: [1, 0.5, 0] is stored as (1, 0.5, 0, 1).
        material->SetColor(name, Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                       value.size() == 4 ? value[3].get<float>() : 1.f});
      }
    }
    if (json->contains("keywords"))
      for (const auto& keyword : json->at("keywords")) material->EnableKeyword(keyword.get<std::string>());
    // Textures by resource path, loaded with their mip chains; one that fails to load leaves the property
    // unset (the loader names the file).
    if (json->contains("textures"))
      for (const auto& [name, value] : json->at("textures").items())
        if (auto texture = Assets::Load<Texture2D>(value.get<std::string>())) material->SetTexture(name, texture);
    if (json->contains("textureScales")) {
      // A scale is kept even when its texture did not load, so a texture set later under that name
      // picks it up.
      for (const auto& [name, value] : json->at("textureScales").items()) {
        if (!value.is_array() || value.size() != 2) throw std::invalid_argument("scale \"" + name + "\" must be [x, y]");
        material->SetTextureScale(name, glm::vec2(value[0].get<float>(), value[1].get<float>()));
      }
    }
    return material;
  } catch (const std::exception& e) {
    Log::Error("[Material] " + std::string(path) + " is malformed: " + e.what());
    return nullptr;
  }
}

Material::Material(std::string name) : Material(nullptr, std::move(name)) {}

// shader_ is replaced when null here and in SetShader, because GetRenderQueue dereferences it
// without a check.
Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : shader_(shader ? std::move(shader) : Shader::PlainDiffuse()), name_(std::move(name)) {}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

// The maps are copied, so setting a property on the copy leaves the source alone, but the shader
// and the textures themselves stay shared. Members are copied one by one: a new field of Material
// has to be added here too.
std::shared_ptr<Material> Material::CreateCopy(const Material& source) {
  auto copy = Create(source.shader_, source.name_);
  copy->renderQueue_ = source.renderQueue_;
  copy->hideFlags_ = source.hideFlags_;
  copy->floats_ = source.floats_;
  copy->colors_ = source.colors_;
  copy->textures_ = source.textures_;
  copy->keywords_ = source.keywords_;
  return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) { shader_ = shader ? std::move(shader) : Shader::PlainDiffuse(); }

// An unset name and a stored 0 read the same; HasFloat tells them apart.
float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color{0.f, 0.f, 0.f, 0.f} : it->second;
}

void Material::SetColor(std::string_view name, const Color& color) {
  colors_.insert_or_assign(std::string(name), color);
}

// Finds or creates the slot. Setting just an offset or a scale therefore creates a slot with no
// texture, for which HasTexture is true while GetTexture gives null. The reference stays valid as
// other names are added, since map nodes do not move.
Material::TextureSlot& Material::Slot(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  return it->second;
}

// The reading side of Slot: it never inserts, so asking for an unknown name leaves the map as it
// was and the getters supply the defaults.
const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

std::shared_ptr<ui::Texture> Material::GetTexture(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<ui::Texture> texture) {
  Slot(name).texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->offset : glm::vec2(0.f);
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) { Slot(name).offset = offset; }

glm::vec2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->scale : glm::vec2(1.f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) { Slot(name).scale = scale; }

// Keywords form a set, so enabling one twice has no further effect and a single disable removes
// it.
void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void Material::DisableKeyword(std::string_view keyword) {
  // Looked up first because erase by key would need a std::string, while find takes the view as it
  // is.
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

bool Material::SetPass(int pass) {
  // With a pass count of 1 just pass 0 is accepted; a refused pass leaves the active material
  // unchanged.
  if (pass < 0 || pass >= GetPassCount()) return false;
  GlImmediate::SetActiveMaterial(this);
  return true;
}

}  // namespace engine
