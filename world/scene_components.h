#pragma once

namespace world {

// Registers the component types of the locations that scene and template files may name, and the heroine's
// animator state behaviours that controller files may name.
void RegisterSceneComponents();

}  // namespace world
