#pragma once

#include "attic/heroines/i_poi_action.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace attic {

// A lamp that every heroine entering its point switches, after a delay, by fading three materials; it starts
// switched on, so the first entry turns it off.
class AtticLampSwitcher final : public engine::Behaviour, public IPoiAction {
 public:
  static constexpr const char* kColorPower = "_colorPower";
  static constexpr const char* kTintColor = "_TintColor";
  static constexpr const char* kLightness = "_Lightness";

  void OnEnter(CharacterAtticAgent& agent) override;
  void OnLeave(CharacterAtticAgent&) override {}
  void Switch();
  bool IsSwitchedOn() const { return _isSwitchedOn; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::Renderer> _plafon;
  engine::Ref<engine::Renderer> _lightShaft;
  engine::Ref<engine::Renderer> _plafonLight;
  float _delay = 0.0f;
  float _duration = 0.0f;
  bool _isSwitchedOn = true;
};

}  // namespace attic
