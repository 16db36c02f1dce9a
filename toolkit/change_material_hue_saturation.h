#pragma once

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/material.h"

namespace toolkit {

// Recolours its renderer's own material copies once, before the first frame: the shader keyword
// "RECOLOR_HUE" and the properties "_Amount", "_Color" (the tint), "_Hue", "_Saturation", "_Lightness".
class ChangeMaterialHueSaturation : public engine::Behaviour {
 public:
  // Editor data, in the ranges the editor offers.
  float _Amount = 0.f;
  float _TintRed = 0.f;
  float _TintGreen = 0.f;
  float _TintBlue = 0.f;
  float _Hue = 0.f;
  float _Saturation = 0.5f;
  float _Lightness = 1.f;
  // The amount pulses as |sin 5t| of the game time at the moment the settings are applied.
  bool _IsAnimated = false;

  void ApplySettings();
  // Nothing: the shared materials were never changed.
  void Revert() {}

 protected:
  void OnStart() override { ApplySettings(); }
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> originalMaterials;
};

}  // namespace toolkit
