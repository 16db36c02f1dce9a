#pragma once

#include <string>

#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// The mentor's panel: one localised text and an OK button.
class MentorViewNew : public core::di::SceneObject, public core::di::IDependent {
 public:
  engine::Event<> OnOkPressed;

  engine::Ref<engine::Node> _window;
  engine::Ref<toolkit::UILabelWrapper> _textlabel;
  engine::Ref<engine::ui::Button> _okButton;

  // Wires the OK button.
  void OnInjected() override;
  void ShowAlert(const std::string& message);
  void HideView();

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnClick() { OnOkPressed.Raise(); }
};

}  // namespace ui
