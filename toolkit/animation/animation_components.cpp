/*
 * Fills the component registry with the toolkit's animation and art-tool types, each under the
 * string by which data files refer to it. The engine's own animation components and the root
 * motion behaviours are added through their own functions, so one call covers all three groups.
 */
#include "toolkit/animation/animation_components.h"

#include "engine/animation/animation_components.h"
#include "engine/component_registry.h"
#include "toolkit/animate_position.h"
#include "toolkit/animation/base_animation_controller.h"
#include "toolkit/animation/fx_container.h"
#include "toolkit/animation/root_motion_state_behaviours.h"
#include "toolkit/animation/stretch_fx.h"
#include "toolkit/animation_norm_time.h"
#include "toolkit/base_texture_animator.h"
#include "toolkit/change_material_hue_saturation.h"
#include "toolkit/constrain.h"
#include "toolkit/custom_render_queue.h"
#include "toolkit/increment_render_queue.h"
#include "toolkit/look_at_camera.h"
#include "toolkit/uv_animation.h"

namespace toolkit {

void RegisterAnimationComponents() {
  engine::RegisterAnimationComponents();
  RegisterRootMotionBehaviours();
  // The string is the name used in data files and is independent of the C++ class name: a class
  // can be renamed freely, but changing its string breaks the files that use it. A new component
  // in this group needs its own line here.
  engine::ComponentRegistry::Register<AnimationNormTime>("AnimationNormTime");
  engine::ComponentRegistry::Register<AnimatePosition>("AnimatePosition");
  engine::ComponentRegistry::Register<Constrain>("Constrain");
  engine::ComponentRegistry::Register<IncrementRenderQueue>("IncrementRenderQueue");
  engine::ComponentRegistry::Register<CustomRenderQueue>("CustomRenderQueue");
  engine::ComponentRegistry::Register<LookAtCamera>("LookAtCamera");
  engine::ComponentRegistry::Register<BaseTextureAnimator>("BaseTextureAnimator");
  engine::ComponentRegistry::Register<ChangeMaterialHueSaturation>("ChangeMaterialHueSaturation");
  engine::ComponentRegistry::Register<UVAnimation>("UVAnimation");
  engine::ComponentRegistry::Register<UVAnimationMulti>("UVAnimationMulti");
  engine::ComponentRegistry::Register<FXContainer>("FXContainer");
  engine::ComponentRegistry::Register<BaseAnimationController>("BaseAnimationController");
  engine::ComponentRegistry::Register<StretchFX>("StretchFX");
}

}  // namespace toolkit
