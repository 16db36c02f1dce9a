#include "ui/dialogues/tool_tip_mediator.h"

#include "engine/log.h"
#include "ui/localize.h"
#include "ui/root_extension.h"

namespace ui {

void ToolTipMediator::Initialize(engine::Transform& uiRoot) {
  _uiRoot = engine::Ref<engine::Transform>::FromThis(&uiRoot);
}

void ToolTipMediator::Load() {
  auto prefab = PrefabsProvider.Get() ? PrefabsProvider->ToolTip.Value() : nullptr;
  engine::Transform* root = _uiRoot.Get();
  if (!prefab || !root) {
    if (!templateMissingReported_) engine::Log::Error("[ToolTipMediator] No window template ToolTip");
    templateMissingReported_ = true;
    return;
  }
  engine::Node* view = RootExtension::AddChild(&root->GetNode(), *prefab, GuiPanelID::ToolTip);
  if (!view) return;
  LazyObj = engine::Ref<engine::Node>::FromThis(view);
  view->SetName(prefab->GetName());
  _toolTipView = engine::Ref<DialogueTooltipViewNew>::FromThis(view->GetComponent<DialogueTooltipViewNew>());
  if (!_toolTipView) engine::Log::Error("[ToolTipMediator] The window template ToolTip has no DialogueTooltipViewNew");
  view->SetActive(false);
}

void ToolTipMediator::ShowTooltip(const std::string& text) {
  LoadIfNeeded();
  DialogueTooltipViewNew* view = _toolTipView.Get();
  if (!view) return;
  view->GetNode().SetActive(true);
  if (auto* label = view->MessageText.Get()) label->text(Localize(text));
  if (auto* typewriter = view->Typewriter.Get()) {
    typewriter->ResetToBeginning();
    typewriter->SetEnabled(true);
  }
}

void ToolTipMediator::Hide() {
  if (!IsLoad()) return;
  if (DialogueTooltipViewNew* view = _toolTipView.Get()) view->GetNode().SetActive(false);
}

}  // namespace ui
