#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/object.h"
#include "engine/render/shader.h"
#include "engine/ui/texture.h"

namespace engine {

// Render state as data: a shader, a render queue, and named float, colour and texture properties
// (each texture property with an offset and a scale) and shader keywords. Materials are shared assets: the
// renderers that use one hold it through a std::shared_ptr, a renderer's own copies belong to it alone, and
// others (tweens) hold Ref<Material>.
class Material final : public Object {
 public:
  static constexpr const char* kMainTexture = "_MainTex";
  static constexpr const char* kMainColor = "_Color";

  // With the plain diffuse shader.
  explicit Material(std::string name = "Material");
  // With that shader (the plain diffuse one when null).
  Material(std::shared_ptr<Shader> shader, std::string name);

  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = "Material");
  // A packaged material (Assets::Load<Material>): {"shader": "Name", "renderQueue": 3000,
  // "floats": {"_alpha": 1}, "colors": {"_Color": [r, g, b, a]}, "keywords": ["K"]}, every member optional.
  // An unknown shader gives the plain diffuse one with a warning; a malformed file gives null and an error.
  static std::shared_ptr<Material> LoadAsset(std::string_view path);
  // A copy of every value, under the same name.
  static std::shared_ptr<Material> CreateCopy(const Material& source);

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);
  HideFlags GetHideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

  // The material's own queue when set (>= 0), else the shader's.
  int GetRenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->GetRenderQueue(); }
  // -1 goes back to the shader's queue.
  void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }

  bool HasFloat(std::string_view name) const { return floats_.contains(name); }
  bool HasColor(std::string_view name) const { return colors_.contains(name); }
  bool HasTexture(std::string_view name) const { return textures_.contains(name); }
  // Unset properties read as 0, transparent black and no texture.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  std::shared_ptr<ui::Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<ui::Texture> texture);
  // Offset (0, 0) and scale (1, 1) until set.
  glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const glm::vec2& offset);
  glm::vec2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, const glm::vec2& scale);

  std::shared_ptr<ui::Texture> GetMainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<ui::Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
  Color GetMainColor() const { return GetColor(kMainColor); }
  void SetMainColor(const Color& color) { SetColor(kMainColor, color); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& GetKeywords() const { return keywords_; }

  int GetPassCount() const { return 1; }
  // Makes this material the one the immediate-mode recorder draws with; false for a pass it does not have.
  bool SetPass(int pass);

 private:
  struct TextureSlot {
    std::shared_ptr<ui::Texture> texture;
    glm::vec2 offset{0.f, 0.f};
    glm::vec2 scale{1.f, 1.f};
  };
  TextureSlot& Slot(std::string_view name);
  const TextureSlot* FindSlot(std::string_view name) const;

  std::shared_ptr<Shader> shader_;
  std::string name_;
  int renderQueue_ = -1;
  HideFlags hideFlags_ = HideFlags::None;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
