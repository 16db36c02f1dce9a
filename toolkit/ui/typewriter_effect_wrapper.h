#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/text.h"

namespace toolkit {

// Reveals nothing letter by letter: the caller sets the whole text through a label adapter, and
// ResetToBeginning runs the completion actions one second later. Every call gives its own completion; Clear
// empties the list but cancels nothing. Pending completions are dropped with the component.
class TypewriterEffectWrapper : public engine::Behaviour {
 public:
  static constexpr float MessageSeconds = 1.f;

  std::vector<std::function<void()>> onFinished;

  void ResetToBeginning();
  void OnMessageEnd();
  void Clear() { onFinished.clear(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::ui::Text> _text;
};

}  // namespace toolkit
