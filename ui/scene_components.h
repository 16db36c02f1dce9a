#pragma once

namespace ui {

// Registers the interface components that scene and template files may name: the engine's rectangle
// transform, canvas group and image, the toolkit's alpha fade and picture selector, the fader's parts, the
// interface lock and the link-button controller. The program calls it once, before the first scene loads.
void RegisterSceneComponents();

}  // namespace ui
