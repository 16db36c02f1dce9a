#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/color.h"
#include "engine/object.h"

namespace engine {

// How an asset made at run time is treated by tools: hidden from the editor's lists and never saved with a
// scene. Headless there is no editor, so it is recorded and nothing more.
enum class HideFlags { None, HideAndDontSave };

// A shader, known by name. The registry owns every shader for the whole run; materials hold them shared.
class Shader final : public Object {
  struct Key {};

 public:
  static constexpr const char* kPlainDiffuseName = "Plain/Diffuse";
  static constexpr int kDefaultRenderQueue = 2000;

  Shader(Key, std::string name, int renderQueue);

  const std::string& GetName() const { return name_; }
  int GetRenderQueue() const { return renderQueue_; }
  HideFlags GetHideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

  // The registered shader of that name, or null.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // The fallback every project has.
  static std::shared_ptr<Shader> PlainDiffuse();

  // Global shader state, seen by every material that does not set the property itself: named floats, colours
  // and vectors (a colour and a vector of one name are the same four numbers) and keywords. Process-wide;
  // main thread only. Unset values read as 0 and transparent black.
  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);
  static void SetGlobalColor(std::string_view name, const Color& color);
  static Color GetGlobalColor(std::string_view name);
  static void SetGlobalVector(std::string_view name, const glm::vec4& value);
  static glm::vec4 GetGlobalVector(std::string_view name);
  static bool HasGlobal(std::string_view name);
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  // Forgets every global value and keyword (tests).
  static void ResetGlobals();

 private:
  friend class ShaderRegistry;
  std::string name_;
  int renderQueue_;
  HideFlags hideFlags_ = HideFlags::None;
};

// The process-wide list of shaders the project ships, filled at start-up from the packaged "Config/Shaders"
// (or from code). Main thread only.
class ShaderRegistry {
 public:
  static constexpr const char* kResourceName = "Config/Shaders";

  // Registers (or returns the already registered) shader of that name.
  static std::shared_ptr<Shader> Register(std::string name, int renderQueue = Shader::kDefaultRenderQueue);
  // {"Shaders": [{"Name": "Debug/Draw3D ZTest", "RenderQueue": 3000}, ...]}; RenderQueue is optional.
  // Malformed entries are reported and skipped; false when the document is not of that form.
  static bool Load(const nlohmann::json& table);
  static bool LoadFromResources();
  // Forgets every shader but the plain diffuse one (tests).
  static void Reset();
};

}  // namespace engine
