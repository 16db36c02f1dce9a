#include "ui/scene_components.h"

#include "engine/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ui/active_selector.h"
#include "toolkit/ui/tween_alpha_wrapper.h"
#include "ui/ext_link_controller.h"
#include "ui/fader_view_new.h"
#include "ui/lock_interface_view.h"

namespace ui {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<engine::ui::RectTransform>("RectTransform");
  engine::ComponentRegistry::Register<engine::ui::Canvas>("Canvas");
  engine::ComponentRegistry::Register<engine::ui::CanvasGroup>("CanvasGroup");
  engine::ComponentRegistry::Register<engine::ui::Image>("Image");
  engine::ComponentRegistry::Register<toolkit::TweenAlphaWrapper>("TweenAlphaWrapper");
  engine::ComponentRegistry::Register<toolkit::ActiveSelector>("ActiveSelector");
  engine::ComponentRegistry::Register<LoadingBar>("LoadingBar");
  engine::ComponentRegistry::Register<FaderViewNew>("FaderViewNew");
  engine::ComponentRegistry::Register<LockInterfaceView>("LockInterfaceView");
  engine::ComponentRegistry::Register<ExtLinkController>("ExtLinkController");
}

}  // namespace ui
