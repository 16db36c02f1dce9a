#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace ui {

// Turns the click of the engine button on its node into a plain event that windows subscribe to.
class NewActionUIButton : public engine::Behaviour {
 public:
  engine::Event<> OnClicked;
  // What windows subscribe through; the same event.
  engine::Event<>& OnButtonClick() { return OnClicked; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnClick() { OnClicked.Raise(); }
  engine::Ref<engine::ui::Button> button_;
};

}  // namespace ui
