#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

// Clamps like a range check, also when the limits cross (the lower limit is tested first and wins).
float ClampTo(float value, float min, float max);
// To the nearest integer, halves to even, in single precision.
float RoundHalfEven(float value);
// Floor or ceiling as an int, saturated at the int range (NaN gives 0).
int FloorToInt(float value);
int CeilToInt(float value);

// Where the screen point, seen straight along the depth axis (overlay canvases: world = screen pixels), meets
// the rectangle's plane, in the rectangle's own space; false when the plane is edge-on. `depth` gets the world
// depth of that point.
bool ScreenToLocal(const RectTransform& rect, glm::vec2 screenPosition, glm::vec2& local, float* depth = nullptr);

}  // namespace engine::ui
