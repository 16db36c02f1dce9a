#pragma once

namespace attic {

// Registers the component types of the attic that scene and template files may name. The program calls it
// once, before the first scene loads.
void RegisterSceneComponents();

}  // namespace attic
