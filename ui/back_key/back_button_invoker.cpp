#include "ui/back_key/back_button_invoker.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace ui {
namespace {

// Whether this engine's run has reported the missing ExitButton: once per run, since the back key then
// simply does nothing.
struct MissingExitButtonReport {
  explicit MissingExitButtonReport(engine::Engine&) {}
  bool reported = false;
};

}  // namespace

void BackButtonInvoker::OnEnable() {
  if (auto* exit = ExitButton.Get()) {
    exit->AddBackButton(*this);
    return;
  }
  auto& report = GetEngine().GetModule<MissingExitButtonReport>();
  if (report.reported) return;
  report.reported = true;
  engine::Log::Error("[BackButtonInvoker] No ExitButton");
}

void BackButtonInvoker::OnDisable() {
  if (auto* exit = ExitButton.Get()) exit->RemoveBackButton(*this);
}

void BackButtonInvoker::InvokeButton() { engine::ui::UiSystem::Of(GetEngine()).GetEventSystem().Submit(GetNode()); }

}  // namespace ui
