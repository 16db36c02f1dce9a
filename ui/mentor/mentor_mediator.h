#pragma once

#include <memory>
#include <string>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/gui_panel.h"
#include "ui/mentor/mentor_view_new.h"

namespace ui {

// The mentor window (MentorView): a guiding character's one text with OK. A scenario step subscribes to
// OnAlertClosed, shows its text and goes on when OK was pressed; OK hides the window before the event.
class MentorMediator : public core::di::Injectable, public IGuiPanel, public core::di::IDependent {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  MentorMediator() = default;
  MentorMediator(const MentorMediator&) = delete;
  MentorMediator& operator=(const MentorMediator&) = delete;
  ~MentorMediator() override;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::MentorView; }
  // Builds the view from the MentorUiWindow template into its slot.
  void Initialize(engine::Transform& uiRoot) override;
  // Only ShowAlert opens the window.
  void Show() override {}
  void Hide() override { HideView(); }
  void HideView();
  void OnInjected() override {}
  void OnDispose() override;

  // Opens the window with the localised text; while it is open only the text changes. Without a view the
  // waiters are told in the next frame, as nobody could press OK.
  void ShowAlert(const std::string& message);
  void OnClickClosed();

  engine::Event<>& OnAlertClosed() { return onAlertClosed_; }
  MentorViewNew* View() const { return _mView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  engine::Event<> onAlertClosed_;
  engine::Ref<MentorViewNew> _mView;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
