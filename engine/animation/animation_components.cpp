/*
 * Ties three component types to the text names used in files, so changing a string here orphans
 * files that hold the old one.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/component_registry.h"
#include "engine/ui/button_animator_trigger.h"

namespace engine {

void RegisterAnimationComponents() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<ClipPlayer>("ClipPlayer");
  ComponentRegistry::Register<ui::ButtonAnimatorTrigger>("ButtonAnimatorTrigger");
}

}  // namespace engine
