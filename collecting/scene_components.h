#pragma once

namespace collecting {

// Registers the collecting subsystem's scene components with the component registry. Safe to call again.
void RegisterSceneComponents();

}  // namespace collecting
