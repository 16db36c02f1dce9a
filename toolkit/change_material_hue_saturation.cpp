/*
 * Pushes one set of recolouring values into the materials of the node's renderer. OnStart runs
 * ApplySettings, which fetches the materials, writes the values and hands the list back; later
 * field changes take effect only when ApplySettings is called again.
 */
#include "toolkit/change_material_hue_saturation.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/render/renderer.h"

namespace toolkit {

void ChangeMaterialHueSaturation::DeclareFields(engine::FieldSink& f) {
  f("_Amount", _Amount);
  f("_TintRed", _TintRed);
  f("_TintGreen", _TintGreen);
  f("_TintBlue", _TintBlue);
  f("_Hue", _Hue);
  f("_Saturation", _Saturation);
  f("_Lightness", _Lightness);
  f("_IsAnimated", _IsAnimated);
  engine::Behaviour::DeclareFields(f);
}

void ChangeMaterialHueSaturation::ApplySettings() {
  engine::Renderer* renderer = GetNode().GetComponent<engine::Renderer>();
  if (!renderer) return;
  originalMaterials = renderer->GetSharedMaterials();
  materials = renderer->GetMaterials();
  const float time = GetEngine().GetTime().time;
  for (const auto& material : materials) {
    // Empty slots are skipped but stay in the list, so the other materials keep their positions.
    if (!material) continue;
    // Computed once per call, so the amount then stays fixed: _Amount 0.8 applied at time 0 gives
    // 0.
    const float amount = _IsAnimated ? _Amount * std::fabs(std::sin(5.f * time)) : _Amount;
    material->EnableKeyword("RECOLOR_HUE");
    material->SetFloat("_Amount", amount);
    material->SetColor("_Color", engine::Color{_TintRed, _TintGreen, _TintBlue, 1.f});
    material->SetFloat("_Hue", _Hue);
    material->SetFloat("_Saturation", _Saturation);
    material->SetFloat("_Lightness", _Lightness);
  }
  renderer->SetMaterials(materials);
}

}  // namespace toolkit
