#pragma once

namespace engine {

// Lets scene and template files name the animation components: "Animator" and "ClipPlayer".
void RegisterAnimationComponents();

}  // namespace engine
