#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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
