#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component_registry.h"
#include "engine/templates.h"
#include "toolkit/pool/pool_behaviour.h"

namespace toolkit::testing {

// Writes each pool call it receives, with whether it was enabled at the time.
class JournalingPoolBehaviour : public PoolBehaviour {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }

 protected:
  void OnInitialize() override { Journal().push_back(Entry("Initialize")); }
  void OnActivate() override { Journal().push_back(Entry("Activate")); }
  void OnDeactivate() override { Journal().push_back(Entry("Deactivate")); }

 private:
  std::string Entry(const char* call) const {
    return GetNode().GetName() + "." + call + (IsEnabled() ? "(enabled)" : "(disabled)");
  }
};

inline void RegisterPoolTestTypes() {
  engine::ComponentRegistry::Register<JournalingPoolBehaviour>("JournalingPoolBehaviour");
}

// A template "<name>" whose root and one child carry the journaling behaviour.
inline std::shared_ptr<const engine::Template> MakeTemplate(const std::string& name) {
  RegisterPoolTestTypes();
  return engine::Template::FromJson(nlohmann::json::parse(R"({"root": {"name": ")" + name + R"(",
      "position": [5, 5, 5], "components": [{"type": "JournalingPoolBehaviour"}],
      "children": [{"name": "Part", "components": [{"type": "JournalingPoolBehaviour"}]}]}})"),
                                    name);
}

}  // namespace toolkit::testing
