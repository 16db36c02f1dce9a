/*
 * Base behaviour of everything drawn in the interface: it keeps itself listed on its node's
 * rectangle transform while enabled, and tests screen points against that rectangle. The event
 * system's raycast finds graphics through that list.
 */
#include "engine/ui/graphic.h"

#include <string>

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/type_name.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

void Graphic::DeclareFields(FieldSink& f) {
  f("color", color_);
  f("raycastTarget", raycastTarget_);
  Behaviour::DeclareFields(f);
}

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetNode()); }

Canvas* Graphic::GetCanvas() const { return FindCanvas(GetNode()); }

void Graphic::OnCreate() {
  // A missing rectangle transform is only reported. The graphic lives on, but OnEnable has nowhere
  // to list it, so raycasts pass it by.
  if (GetRectTransform()) return;
  // Appended piece by piece: g++ 12 misreads a chain of string additions that starts with a literal.
  std::string line = "[";
  line += TypeNameOf(*this);
  line += "] '";
  line += GetName();
  line += "' needs a rectangle transform; it takes no hits";
  Log::Error(line, this);
}

void Graphic::OnEnable() {
  if (RectTransform* rect = GetRectTransform()) rect->Enlist(rect->graphics_, *this);
}

void Graphic::OnDisable() {
  // Mirrors OnEnable; a graphic left in the list would go on taking depth numbers in the raycast
  // walk.
  if (RectTransform* rect = GetRectTransform()) RectTransform::Delist(rect->graphics_, *this);
}

bool Graphic::ContainsScreenPoint(glm::vec2 screenPosition, glm::vec3* worldPoint) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return false;
  glm::vec2 local;
  float depth = 0.f;
  // The point is tested in the rectangle's own space; a failed conversion counts as a miss, and
  // worldPoint is then left unwritten.
  if (!ScreenToLocal(*rect, screenPosition, local, &depth) || !rect->GetRect().Contains(local)) return false;
  if (worldPoint) *worldPoint = glm::vec3(screenPosition, depth);
  return true;
}

}  // namespace engine::ui
