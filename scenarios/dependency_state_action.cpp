#include "scenarios/dependency_state_action.h"

#include "core/di/builder.h"
#include "engine/log.h"
#include "engine/type_name.h"

namespace scenarios {

void DependencyStateAction::OnInit() {
  engine::fsm::Action::OnInit();
  core::di::IBuilder* builder = core::di::CurrentBuilder();
  if (!builder) {
    engine::Log::Warning("[DependencyStateAction] no builder; " + engine::TypeName(typeid(*this)) + " not built up");
    return;
  }
  // The machine owns the action; sharing that ownership keeps it valid until its Initialize has run.
  builder->BuildUp(*this, shared_from_this());
}

}  // namespace scenarios
