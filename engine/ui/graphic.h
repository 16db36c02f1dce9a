#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/behaviour.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Something the interface draws over its rectangle: a colour (red, green, blue, alpha, 0..1) and whether it
// takes pointer hits. Nothing is drawn; an active and enabled graphic counts as drawn, in the draw order of its
// canvas. Needs a rectangle transform (RectTransform::CreateNode).
class Graphic : public Behaviour {
 public:
  const glm::vec4& GetColor() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  bool GetRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform* GetRectTransform() const;
  // The nearest enabled canvas at or above the node.
  Canvas* GetCanvas() const;

  // Sizes the rectangle to the content's own size in pixels; graphics without one do nothing.
  virtual void SetNativeSize() {}

  // Whether the screen point, seen straight along the depth axis (overlay canvases: world = screen pixels),
  // falls inside the rectangle; the point on the rectangle's plane goes to `worldPoint`.
  bool ContainsScreenPoint(glm::vec2 screenPosition, glm::vec3* worldPoint = nullptr) const;

 protected:
  // "color" and "raycastTarget" in files.
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec4 color_{1.f};
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
