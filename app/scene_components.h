#pragma once

namespace app {

// Registers every component type of the application that scene and template files may name. The program
// calls it once, before the first scene loads.
void RegisterSceneComponents();

}  // namespace app
