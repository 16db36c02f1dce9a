/*
 * Asks for one of three shapes and measures how long the matching button is held. Open picks the
 * shape and starts listening; the press and release handlers then lead to OnAgeConfirmed, which
 * hands out the answer, hides the window and stops listening.
 */
#include "online/bank/parent_screen_window.h"

#include "core/number_text.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/tween/tween_manager.h"
#include "ui/localize.h"

namespace online {

void ParentScreenWindow::DeclareFields(engine::FieldSink& f) {
  f("_buttonShape", _buttonShape);
  f("_questionLabel", _questionLabel);
  f("_timeHold", _timeHold);
  f("_parentScreenBlock", _parentScreenBlock);
  engine::Behaviour::DeclareFields(f);
}

void ParentScreenWindow::OnDestroy() {
  // The slide moves a transform of this window, so it is stopped before the window goes.
  slide_.Kill();
  Listen(false);
}

void ParentScreenWindow::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  for (const auto& button : _buttonShape) {
    wire(button, &toolkit::ButtonListener::BtnDown, engine::MakeDelegate(this, &ParentScreenWindow::OnPointerDown));
    wire(button, &toolkit::ButtonListener::BtnUp, engine::MakeDelegate(this, &ParentScreenWindow::OnPointerUp));
  }
}

void ParentScreenWindow::Open() {
  if (engine::Transform* block = _parentScreenBlock.Get())
    slide_ = GetEngine().GetTweens().LocalMoveY(*block, 0.f, kSlideSeconds);
  Listen(true);
  // The upper bound is exclusive: the result is 0, 1 or 2, and 1 asks with the text
  // PARENTSCONTROL_SHAPE_1.
  const int shape = GetEngine().GetRandom().Range(0, 3);
  _question = std::to_string(shape);
  if (engine::ui::Text* label = _questionLabel.Get()) {
    label->SetText(core::ReplaceAll(ui::Localize("PARENTSCONTROL_SHAPE_" + _question), "{n}",
                                    core::FormatNumber(_timeHold)));
  }
}

void ParentScreenWindow::OnPointerDown(const engine::ui::PointerData& eventData) {
  // The press copy a held button keeps was taken before the event system named the handler of the press.
  const engine::Node* pressed = eventData.pressNode ? eventData.pressNode.Get() : eventData.currentNode.Get();
  if (!pressed || pressed->GetName().find(_question) == std::string::npos) {
    OnAgeConfirmed(false);
    return;
  }
  // Each call adds one frame's time, so the hold grows only while the press is reported again and
  // again. With a hold of 2 seconds and frames of 0.5, the fourth call reaches 2.0 and the fifth
  // passes.
  _time += GetEngine().GetTime().deltaTime;
  if (_time > _timeHold) {
    _time = 0.f;
    OnAgeConfirmed(true);
    _isAgeConfirmed = true;
  }
}

void ParentScreenWindow::OnPointerUp(const engine::ui::PointerData&) {
  if (_time < _timeHold) OnAgeConfirmed(false);
  _time = 0.f;
}

void ParentScreenWindow::OnAgeConfirmed(bool isConfirmed) {
  if (AgeConfirmed) {
    // Moved out first, so that a later call finds no receiver and the answer is given once.
    auto answer = std::move(AgeConfirmed);
    AgeConfirmed = nullptr;
    answer(isConfirmed);
  }
  Close();
}

void ParentScreenWindow::Close() {
  GetNode().SetActive(false);
  Listen(false);
}

}  // namespace online
