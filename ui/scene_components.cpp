#include "ui/scene_components.h"

#include "engine/component_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/active_selector.h"
#include "ui/fader_view_new.h"
#include "ui/tween_alpha_wrapper.h"

namespace ui {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<engine::ui::RectTransform>("RectTransform");
  engine::ComponentRegistry::Register<engine::ui::CanvasGroup>("CanvasGroup");
  engine::ComponentRegistry::Register<engine::ui::Image>("Image");
  engine::ComponentRegistry::Register<TweenAlphaWrapper>("TweenAlphaWrapper");
  engine::ComponentRegistry::Register<ActiveSelector>("ActiveSelector");
  engine::ComponentRegistry::Register<LoadingBar>("LoadingBar");
  engine::ComponentRegistry::Register<FaderViewNew>("FaderViewNew");
}

}  // namespace ui
