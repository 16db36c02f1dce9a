#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace app {

// Shows the localised text of a key with a value from code in place of every "{p}", on its node's text
// element. It acts only when called.
class UiTextCodeLocalizer : public engine::Behaviour {
 public:
  static constexpr std::string_view Placeholder = "{p}";

  // Keeps `value` and shows the key's text with it.
  virtual void Localize(std::string value);
  // Localize(_value) again (callers use it after a language change).
  void UpdateText();

  std::string _localizedKey;
  std::string _value;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace app
