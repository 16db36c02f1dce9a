#include "engine/render/shader.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Shader>>& Shaders() {
  static std::vector<std::shared_ptr<Shader>> shaders;
  return shaders;
}

}  // namespace

Shader::Shader(Key, std::string name, int renderQueue) : name_(std::move(name)), renderQueue_(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (name == kPlainDiffuseName) return PlainDiffuse();
  for (const auto& shader : Shaders())
    if (shader->name_ == name) return shader;
  return nullptr;
}

std::shared_ptr<Shader> Shader::PlainDiffuse() {
  static const std::shared_ptr<Shader> shader =
      std::make_shared<Shader>(Key{}, kPlainDiffuseName, kDefaultRenderQueue);
  return shader;
}

std::shared_ptr<Shader> ShaderRegistry::Register(std::string name, int renderQueue) {
  if (auto existing = Shader::Find(name)) return existing;
  auto shader = std::make_shared<Shader>(Shader::Key{}, std::move(name), renderQueue);
  Shaders().push_back(shader);
  return shader;
}

bool ShaderRegistry::Load(const nlohmann::json& table) {
  if (!table.is_object() || !table.contains("Shaders") || !table["Shaders"].is_array()) {
    Log::Error("[ShaderRegistry] The shader table needs a \"Shaders\" array");
    return false;
  }
  for (const auto& entry : table["Shaders"]) {
    const bool named = entry.is_object() && entry.contains("Name") && entry["Name"].is_string() &&
                       !entry["Name"].get<std::string>().empty();
    const bool queueOk = named && (!entry.contains("RenderQueue") || entry["RenderQueue"].is_number_integer());
    if (!queueOk) {
      Log::Error("[ShaderRegistry] Skipped a shader entry without a \"Name\" or with a non-integer "
                 "\"RenderQueue\": " + entry.dump());
      continue;
    }
    Register(entry["Name"].get<std::string>(), entry.value("RenderQueue", Shader::kDefaultRenderQueue));
  }
  return true;
}

bool ShaderRegistry::LoadFromResources() {
  auto json = Resources::LoadJson(kResourceName);
  if (!json) {
    Log::Error(std::string("[ShaderRegistry] Can't load the shader table \"") + kResourceName + "\"");
    return false;
  }
  return Load(*json);
}

void ShaderRegistry::Reset() { Shaders().clear(); }

}  // namespace engine
