#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace app {

// Shows the localised text of a key on its node's text element, each time it is enabled; with `_append`
// the text goes after what the element showed, separated by a blank.
class UiTextLocalizer : public engine::Behaviour {
 public:
  const std::string& Key() const { return _localizedKey; }

  // Shows the key's text again (callers use it after a language change).
  void UpdateText();

  bool _append = false;
  std::string _localizedKey;
  engine::Ref<engine::ui::Text> _text;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnEnable() override;

 private:
  void FindText();
};

}  // namespace app
