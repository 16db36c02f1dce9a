/*
 * Switches a list of scene nodes on or off to match whether a given quest is running, once on
 * injection and again whenever the manager reports a change.
 */
#include "scenarios/quest_scenario_object.h"

#include "engine/field_binder.h"
#include "engine/node.h"
#include "scenarios/quest_scenario_manager.h"

namespace scenarios {

void QuestScenarioObject::OnInjected() {
  if (!QuestScenarioManager) return;
  Refresh();
  // Injection may happen again; the flag keeps Refresh from being subscribed twice.
  if (!listening_) {
    QuestScenarioManager->OnChangeState.Subscribe(engine::MakeDelegate(this, &QuestScenarioObject::Refresh));
    listening_ = true;
  }
}

void QuestScenarioObject::Refresh() {
  const bool running = QuestScenarioManager->Contains(QuestId);
  // A node that was already destroyed gives null and is skipped.
  for (const engine::Ref<engine::Node>& object : QuestObjects)
    if (engine::Node* node = object.Get()) node->SetActive(running);
}

void QuestScenarioObject::OnDestroy() {
  // The flag is set only after a subscription, so the manager is known to be present here.
  if (listening_)
    QuestScenarioManager->OnChangeState.Unsubscribe(engine::MakeDelegate(this, &QuestScenarioObject::Refresh));
  listening_ = false;
  SceneObject::OnDestroy();
}

void QuestScenarioObject::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  f("QuestObjects", QuestObjects);
  SceneObject::DeclareFields(f);
}

void QuestScenarioObject::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestScenarioManager", QuestScenarioManager);
  SceneObject::DeclareDependencies(d);
}

}  // namespace scenarios
