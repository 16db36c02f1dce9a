#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/scene_object.h"
#include "engine/object.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace scenarios {

class QuestScenarioManager;

// Scene objects that exist only while a code-built quest chain runs: each of QuestObjects is active exactly
// while the chain QuestId runs, from the component's injection on and after every change of the running
// chains.
class QuestScenarioObject final : public core::di::SceneObject, public core::di::IDependent {
 public:
  std::string QuestId;
  std::vector<engine::Ref<engine::Node>> QuestObjects;
  std::shared_ptr<scenarios::QuestScenarioManager> QuestScenarioManager;

  void OnInjected() override;

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Refresh();

  bool listening_ = false;
};

}  // namespace scenarios
