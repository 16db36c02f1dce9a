/*
 * Keeps two process-wide stores behind function-local statics: the list of registered shaders, and
 * the global floats, vectors and keywords. Shaders enter the list through Register, called
 * directly or once per valid entry of a JSON table, and Find searches that list by name. The plain
 * diffuse shader lives outside the list, so it can be found before anything is registered and
 * survives Reset. Nothing here takes a lock.
 */
#include "engine/render/shader.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Made on first use, so code running during static initialisation can already register or look up
// shaders.
std::vector<std::shared_ptr<Shader>>& Shaders() {
  static std::vector<std::shared_ptr<Shader>> shaders;
  return shaders;
}

// The transparent std::less<> lets a string_view be looked up without building a std::string; the
// setters build one only when a name is new.
struct Globals {
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, glm::vec4, std::less<>> vectors;
  std::set<std::string, std::less<>> keywords;
};

Globals& GlobalState() {
  static Globals globals;
  return globals;
}

}  // namespace

Shader::Shader(Key, std::string name, int renderQueue) : name_(std::move(name)), renderQueue_(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  // Tested first because this shader is never in the list. Register also comes through here, so
  // registering this name returns the shared instance and ignores the queue passed.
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

void Shader::SetGlobalFloat(std::string_view name, float value) {
  auto& floats = GlobalState().floats;
  if (auto it = floats.find(name); it != floats.end()) {
    it->second = value;
  } else {
    floats.emplace(std::string(name), value);
  }
}

float Shader::GetGlobalFloat(std::string_view name) {
  const auto& floats = GlobalState().floats;
  const auto it = floats.find(name);
  return it == floats.end() ? 0.f : it->second;
}

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) {
  auto& vectors = GlobalState().vectors;
  if (auto it = vectors.find(name); it != vectors.end()) {
    it->second = value;
  } else {
    vectors.emplace(std::string(name), value);
  }
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) {
  const auto& vectors = GlobalState().vectors;
  const auto it = vectors.find(name);
  return it == vectors.end() ? glm::vec4(0.f) : it->second;
}

void Shader::SetGlobalColor(std::string_view name, const Color& color) {
  SetGlobalVector(name, glm::vec4(color.r, color.g, color.b, color.a));
}

Color Shader::GetGlobalColor(std::string_view name) {
  const glm::vec4 v = GetGlobalVector(name);
  return Color{v.x, v.y, v.z, v.w};
}

// Tells a value set to 0 from one never set, which the getters cannot. Keywords do not count.
bool Shader::HasGlobal(std::string_view name) {
  return GlobalState().floats.contains(name) || GlobalState().vectors.contains(name);
}

void Shader::EnableKeyword(std::string_view keyword) {
  auto& keywords = GlobalState().keywords;
  if (!keywords.contains(keyword)) keywords.emplace(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
  auto& keywords = GlobalState().keywords;
  if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return GlobalState().keywords.contains(keyword); }

void Shader::ResetGlobals() { GlobalState() = Globals{}; }

std::shared_ptr<Shader> ShaderRegistry::Register(std::string name, int renderQueue) {
  // The first registration wins: a name registered with queue 2000 and again with 3000 keeps 2000.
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
    // The order matters: each test guards the next, and get<std::string>() throws on a value of
    // another type.
    const bool named = entry.is_object() && entry.contains("Name") && entry["Name"].is_string() &&
                       !entry["Name"].get<std::string>().empty();
    // False for an unnamed entry too, so the single test below covers both faults. A queue written
    // as 3000.0 parses as a float and is refused.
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

// Drops only the list's references. A shader held elsewhere lives on but is no longer found, and
// registering its name again makes a second object.
void ShaderRegistry::Reset() { Shaders().clear(); }

}  // namespace engine
