#include "toolkit/animation/animation_components.h"

#include "engine/animation/animation_components.h"
#include "engine/component_registry.h"
#include "toolkit/animate_position.h"
#include "toolkit/animation/base_animation_controller.h"
#include "toolkit/animation/fx_container.h"
#include "toolkit/animation/root_motion_state_behaviours.h"
#include "toolkit/animation/stretch_fx.h"
#include "toolkit/animation_norm_time.h"
#include "toolkit/constrain.h"
#include "toolkit/increment_render_queue.h"

namespace toolkit {

void RegisterAnimationComponents() {
  engine::RegisterAnimationComponents();
  RegisterRootMotionBehaviours();
  engine::ComponentRegistry::Register<AnimationNormTime>("AnimationNormTime");
  engine::ComponentRegistry::Register<AnimatePosition>("AnimatePosition");
  engine::ComponentRegistry::Register<Constrain>("Constrain");
  engine::ComponentRegistry::Register<IncrementRenderQueue>("IncrementRenderQueue");
  engine::ComponentRegistry::Register<FXContainer>("FXContainer");
  engine::ComponentRegistry::Register<BaseAnimationController>("BaseAnimationController");
  engine::ComponentRegistry::Register<StretchFX>("StretchFX");
}

}  // namespace toolkit
