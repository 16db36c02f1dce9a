/*
 * Builds the mentor window, opens it on ShowAlert and passes its OK press on as the alert-closed
 * event. The view's OnOkPressed leads to OnClickClosed from Initialize until OnDispose, which the
 * destructor also calls.
 */
#include "ui/mentor/mentor_mediator.h"

#include <cstdint>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"
#include "ui/window_view.h"

namespace ui {

MentorMediator::~MentorMediator() { OnDispose(); }

void MentorMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  _mView = BuildWindowView<MentorViewNew>(provider ? &provider->MentorUiWindow : nullptr, &uiRoot,
                                          GuiPanelID::MentorView, "MentorMediator", "MentorUiWindow")
               .view;
  if (MentorViewNew* mentor = _mView.Get())
    mentor->OnOkPressed.Subscribe(engine::MakeDelegate(this, &MentorMediator::OnClickClosed));
}

void MentorMediator::OnDispose() {
  if (MentorViewNew* mentor = _mView.Get())
    mentor->OnOkPressed.Unsubscribe(engine::MakeDelegate(this, &MentorMediator::OnClickClosed));
}

void MentorMediator::HideView() {
  if (MentorViewNew* mentor = _mView.Get()) mentor->HideView();
}

void MentorMediator::ShowAlert(const std::string& message) {
  if (MentorViewNew* mentor = _mView.Get()) {
    mentor->ShowAlert(message);
    return;
  }
  engine::Log::Error("[MentorMediator] No mentor view: " + message);
  if (engine::Engine* engine = engine::Engine::TryCurrent()) {
    // The callback holds alive_ only weakly: if the mediator is destroyed before the next frame,
    // the lock fails and the dangling this is not touched.
    engine->GetScheduler().NextFrame([this, alive = std::weak_ptr<bool>(alive_)](std::int64_t, const auto&) {
      if (alive.lock()) onAlertClosed_.Raise();
    });
  }
}

void MentorMediator::OnClickClosed() {
  // Hiding comes first, so a listener that calls ShowAlert for its next text leaves the window
  // open.
  HideView();
  onAlertClosed_.Raise();
}

}  // namespace ui
