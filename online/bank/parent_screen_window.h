#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_data.h"
#include "engine/ui/text.h"
#include "toolkit/ui/button_listener.h"

namespace online {

// The parental gate's window: it names one of three shapes and answers true once the button of that shape
// was held for `_timeHold` seconds, false at a touch of another shape or an early release. It answers at most
// once; the mediator destroys it after the answer.
class ParentScreenWindow : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.5f;

  // The shape buttons; each object's name holds its shape's digit.
  std::vector<engine::Ref<toolkit::ButtonListener>> _buttonShape;
  engine::Ref<engine::ui::Text> _questionLabel;
  float _timeHold = 2.f;
  engine::Ref<engine::Transform> _parentScreenBlock;

  // Receives the answer, at most once.
  std::function<void(bool)> AgeConfirmed;

  bool IsAgeConfirmed() const { return _isAgeConfirmed; }
  // The asked shape's digit: "0", "1" or "2".
  const std::string& Question() const { return _question; }

  void Open();
  void Close();
  virtual void OnAgeConfirmed(bool isConfirmed);

  void OnPointerDown(const engine::ui::PointerData& eventData);
  void OnPointerUp(const engine::ui::PointerData& eventData);

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);

  std::string _question;
  float _time = 0.f;
  bool _isAgeConfirmed = false;
  engine::Tween slide_;
};

}  // namespace online
