/*
 * Switches the fader between a picture alone and a picture with a loading bar. Show turns the bar
 * off and UpdateLoadingBar turns it on again, so progress has to be reported after Show, and the
 * first report is what makes the bar appear.
 */
#include "ui/fader_view_new.h"

#include "engine/field_binder.h"
#include "engine/node.h"

namespace ui {

void LoadingBar::UpdateBar(float progress) {
  if (auto* bar = _bar.Get()) bar->SetFillAmount(progress);
}

void LoadingBar::DeclareFields(engine::FieldSink& f) {
  f("_bar", _bar);
  engine::Behaviour::DeclareFields(f);
}

void FaderViewNew::Show(int fadeId) {
  if (auto* bar = _mainLoadingBar.Get()) bar->GetNode().SetActive(false);
  if (auto* selector = _selector.Get()) selector->SetActiveIndex(fadeId);
}

void FaderViewNew::UpdateLoadingBar(float progress) {
  if (auto* bar = _mainLoadingBar.Get()) {
    bar->GetNode().SetActive(true);
    bar->UpdateBar(progress);
  }
}

void FaderViewNew::DeclareFields(engine::FieldSink& f) {
  f("_mainLoadingBar", _mainLoadingBar);
  f("_selector", _selector);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace ui
