/*
 * Fills the alert dialog and passes its button clicks on as two events. Init resets the look
 * through Rebuild, writes the texts, picks the one-button or two-button layout and activates the
 * node last. The clicks are subscribed on enabling and dropped on destruction, so a hidden dialog
 * keeps its wiring for the next alert.
 */
#include "ui/alerts/warning_base_view.h"

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"
#include "ui/localize.h"

namespace ui {
namespace {

using engine::SetActive;
void SetLabel(const engine::Ref<toolkit::UILabelWrapper>& label, const std::string& text) {
  if (auto* l = label.Get()) l->text(text);
}

}  // namespace

void WarningBaseView::DeclareFields(engine::FieldSink& f) {
  f("_redView", _redView);
  f("_redHero", _redHero);
  f("_oneButton", _oneButton);
  f("_oneButtonLabel", _oneButtonLabel);
  f("_warningLabel", _warningLabel);
  f("_confirmButton", _confirmButton);
  f("_confirmButtonLabel", _confirmButtonLabel);
  f("_closeButton", _closeButton);
  f("_closeButtonLabel", _closeButtonLabel);
  f("_faderButton", _faderButton);
  f("_crystal", _crystal);
  engine::Behaviour::DeclareFields(f);
}

// Showing the dialog again enables it again; wired_ keeps the clicks from being subscribed a
// second time, which would raise each event twice.
void WarningBaseView::OnEnable() {
  if (!wired_) Wire(true);
}

void WarningBaseView::OnDestroy() {
  if (wired_) Wire(false);
}

void WarningBaseView::Wire(bool subscribe) {
  wired_ = subscribe;
  const auto confirm = engine::MakeDelegate(this, &WarningBaseView::OnConfirm);
  const auto close = engine::MakeDelegate(this, &WarningBaseView::OnClose);
  const engine::EventWiring wire(subscribe);
  const auto click = &engine::ui::Button::onClick;
  wire(_confirmButton, click, confirm);
  wire(_oneButton, click, confirm);
  wire(_closeButton, click, close);
  wire(_faderButton, click, close);
}

// One view serves alert after alert, so without this reset the red look or single button of the
// last one would stay on.
void WarningBaseView::Rebuild() {
  SetActive(_redView, false);
  SetActive(_redHero, false);
  SetActive(_crystal, false);
  SetActive(_confirmButton, true);
  SetActive(_closeButton, true);
  SetActive(_oneButton, false);
}

void WarningBaseView::Init(bool isNormal, const std::string& warningText, const std::string& buttonOk,
                           const std::string& buttonCancel, bool isCrystalShow) {
  Rebuild();
  const std::string ok = Localize(buttonOk);
  const std::string cancel = Localize(buttonCancel);
  SetLabel(_warningLabel, warningText);
  // The looked-up text decides, not the key, so a key whose translation is empty also gives a
  // single button.
  if (cancel.empty()) {
    engine::Log::Info("[Alert] " + warningText + " (" + ok + ")");
    SetActive(_oneButton, true);
    SetActive(_confirmButton, false);
    SetActive(_closeButton, false);
    SetLabel(_oneButtonLabel, ok);
  } else {
    engine::Log::Info("[Alert] " + warningText + " (" + ok + "/" + cancel + ")");
    SetLabel(_confirmButtonLabel, ok);
    SetLabel(_closeButtonLabel, cancel);
  }
  if (!isNormal) {
    SetActive(_redView, true);
    SetActive(_redHero, true);
  }
  if (isCrystalShow) SetActive(_crystal, true);
  // Comes last, so the dialog appears with its texts and layout already in place.
  GetNode().SetActive(true);
}

void WarningBaseView::Hide() { GetNode().SetActive(false); }

}  // namespace ui
