#pragma once

namespace progress {

// Registers the scene components of the seasons with the engine's component registry.
void RegisterSceneComponents();

}  // namespace progress
