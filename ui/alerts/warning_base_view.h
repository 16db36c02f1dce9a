#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// The alert dialog: a message, one button or a confirm/close pair, an alternative red look with an optional
// crystal icon, and a full-screen backdrop. The confirm button and the single button raise
// ConfirmButtonClicked; the close button and the backdrop raise CloseButtonClicked, so a tap beside the
// dialog counts as closing it. Parts missing from the template (the crystal, a label) are skipped.
class WarningBaseView : public engine::Behaviour {
 public:
  engine::Event<> ConfirmButtonClicked;
  engine::Event<> CloseButtonClicked;

  engine::Ref<engine::Node> _redView;
  engine::Ref<engine::Node> _redHero;
  engine::Ref<engine::ui::Button> _oneButton;
  engine::Ref<toolkit::UILabelWrapper> _oneButtonLabel;
  engine::Ref<toolkit::UILabelWrapper> _warningLabel;
  engine::Ref<engine::ui::Button> _confirmButton;
  engine::Ref<toolkit::UILabelWrapper> _confirmButtonLabel;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<toolkit::UILabelWrapper> _closeButtonLabel;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::Node> _crystal;

  // Fills and shows the dialog. The button texts are looked up (a key the table lacks shows as itself); the
  // message is shown as given. An empty cancel text makes a one-button alert. Writes the "[Alert] " line.
  void Init(bool isNormal, const std::string& warningText, const std::string& buttonOk,
            const std::string& buttonCancel, bool isCrystalShow);
  void Hide();

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // The normal two-button look.
  void Rebuild();
  void OnConfirm() { ConfirmButtonClicked.Raise(); }
  void OnClose() { CloseButtonClicked.Raise(); }
  void Wire(bool subscribe);

  bool wired_ = false;
};

}  // namespace ui
