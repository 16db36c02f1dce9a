#pragma once

namespace ui {

// Registers the interface components that scene and template files may name: the engine's interface kit
// (rectangle transform, canvas, canvas group, image, text, button), the toolkit's components, the windows'
// views, the back key and its buttons, and the shared widgets. The program calls it once, before the first
// scene loads; calling it again is harmless.
void RegisterSceneComponents();

}  // namespace ui
