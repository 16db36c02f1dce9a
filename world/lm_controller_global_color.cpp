/*
 * Writes shader globals, so the effect reaches every material that reads them, not just this node.
 */
#include "world/lm_controller_global_color.h"

#include "engine/field_binder.h"
#include "engine/render/shader.h"
#include "world/illumination_controller.h"

namespace world {

void LMControllerGlobalColor::DeclareFields(engine::FieldSink& f) {
  f("_zeroColor", _zeroColor);
  f("_oneColor", _oneColor);
  engine::Behaviour::DeclareFields(f);
}

// With the default fields this gives lightness 0, unlit colour (1,1,1,1) and highlights (0,0,0,0).
void LMControllerGlobalColor::Reset() {
  engine::Shader::SetGlobalFloat(IlluminationController::kLightnessAmount, 0.f);
  engine::Shader::SetGlobalColor(IlluminationController::kUnlitColor, _oneColor);
  engine::Shader::SetGlobalColor(IlluminationController::kHighlightsColor, _zeroColor);
}

}  // namespace world
