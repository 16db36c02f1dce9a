#pragma once

namespace toolkit {

// Registers the toolkit's scene components with the component registry under their class names (and the
// engine stand-ins they work with), so scene and template files may carry them: PrefabFX,
// PoolPreloadInterface, DebugDrawSettings, ErrorConsole, FPSMeter, InputCapture,
// SoundBetweenEnableAndDisable, SoundOnStart, TapSound, the platform components, the interface wrappers,
// PrefabRef, ResourcesPrefabLocator, SharedMaterialDetacher, and the animation components
// (RegisterAnimationComponents). Call once at start-up; again is harmless.
void RegisterToolkitComponents();

}  // namespace toolkit
