#pragma once

namespace shops {

// Registers the walk-in shops' scene components with the component registry. Safe to call again.
void RegisterSceneComponents();

}  // namespace shops
