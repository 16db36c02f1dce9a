/*
 * Copies the vegetation settings into shader globals on injection; those apply even without a
 * camera, whereas the cull distances are then skipped.
 */
#include "world/wind_setup_cs.h"

#include "engine/render/shader.h"

namespace world {

void WindSetupCS::OnInjected() {
  // The fourth component travels as alpha, 0.07 by default.
  const engine::Color wind{_wind.x, _wind.y, _wind.z, _wind.w};
  engine::Shader::SetGlobalColor("_Wind", wind);
  engine::Shader::SetGlobalColor("_GrassWind", wind);
  if (engine::Camera* camera = Camera.Get()) {
    // Resets every layer, so it must precede the two distances below or it would erase them.
    camera->layerCullDistances.fill(0.f);
    camera->layerCullDistances[kTreeLayer] = _treeDistance;
    camera->layerCullDistances[kMediumDetailsLayer] = _mediumDetailsDistance;
  }
  engine::Shader::SetGlobalColor("_TranslucencyColor", VertexLitTranslucencyColor);
  engine::Shader::SetGlobalFloat("_TranslucencyViewDependency", 0.65f);
  engine::Shader::SetGlobalFloat("_ShadowStrength", ShadowStrength);
  engine::Shader::SetGlobalFloat("_ShadowOffsetScale", 1.f);
}

}  // namespace world
