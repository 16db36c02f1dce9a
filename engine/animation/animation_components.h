#pragma once

namespace engine {

// Lets scene and template files name the animation components: "Animator", "ClipPlayer" and
// "ButtonAnimatorTrigger" (a button that sets an animator's trigger).
void RegisterAnimationComponents();

}  // namespace engine
