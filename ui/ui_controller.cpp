/*
 * Turns a list of panel templates into inactive instances and publishes each one by name to the
 * state machines. Without a state machine on the node it logs an error and builds nothing.
 */
#include "ui/ui_controller.h"

#include "engine/field_binder.h"
#include "engine/fsm/global_variables.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/root_extension.h"

namespace ui {
namespace {

void UiControllerSetIfDeclared(engine::fsm::VariableSet& variables, const std::string& name, engine::Node* node) {
  // An undeclared variable is skipped, so a panel may be known to one machine and not to another.
  if (variables.Has(name, engine::fsm::VariableType::Node)) variables.SetNode(name, node);
}

}  // namespace

void UiController::DeclareFields(engine::FieldSink& f) {
  f("_guiPanels", _guiPanels);
  engine::Behaviour::DeclareFields(f);
}

void UiController::OnStart() {
  _currentFsm = GetComponent<engine::fsm::StateMachine>();
  if (!_currentFsm) {
    engine::Log::Error("[UiController] no state machine on " + GetNode().GetPath(), this);
    return;
  }
  for (const auto& panel : _guiPanels) {
    const auto prefab = panel.Get();
    if (!prefab) continue;
    engine::Node* instance = RootExtension::AddChild(&GetNode(), *prefab);
    if (!instance) continue;
    const std::string& name = prefab->GetName();
    // The instance takes the template's exact name, the same text used to find the variables.
    instance->SetName(name);
    UiControllerSetIfDeclared(_currentFsm->Variables(), name, instance);
    UiControllerSetIfDeclared(engine::fsm::GlobalVariables::Current(), name, instance);
    for (const auto& child : _currentFsm->SubMachines()) UiControllerSetIfDeclared(child->Variables(), name, instance);
    // Switching off comes last, after the references are handed over.
    instance->SetActive(false);
  }
}

}  // namespace ui
