#pragma once

namespace online {

// Registers the component types of the online services that scene and template files may name. The
// program calls it once, before the first scene loads.
void RegisterSceneComponents();

}  // namespace online
