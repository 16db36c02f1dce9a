#pragma once

#include <memory>

#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "domain/ui/gui_control_id.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "ui/gui_controls_manager.h"
#include "ui/hud/neighbour.h"

namespace online {
class IParentControlMediator;
}

namespace ui {

class ExtLinkController;

// A banner that opens the other app's store page once a parent said yes, and then hides for the rest of
// the run. It shows while the phone's switch is on.
class KinzoOffer : public core::di::SceneObject, public core::di::IInitializable {
 public:
  engine::Ref<engine::ui::Button> _button;

  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  engine::Ref<ui::ExtLinkController> ExtLinkController;
  std::shared_ptr<core::di::Container> Container;

  void Initialize() override;
  void UpdateView(GuiControlID id = {}, bool state = false);
  // The banner's action: through the parental gate to the store page.
  void OpenPage();
  bool Pushed() const { return _pushed; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  bool _pushed = false;
  bool subscribed_ = false;
  bool listening_ = false;
  Neighbour<online::IParentControlMediator> parentControl_{"ParentControlMediator", "the banner does nothing"};
};

}  // namespace ui
