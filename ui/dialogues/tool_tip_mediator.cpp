/*
 * Builds the hint panel on demand and switches it on and off. Initialize only stores the root,
 * ShowTooltip triggers Load when needed and fills the panel, and Hide turns the same node off for
 * reuse.
 */
#include "ui/dialogues/tool_tip_mediator.h"

#include "ui/localize.h"
#include "ui/window_view.h"

namespace ui {

void ToolTipMediator::Initialize(engine::Transform& uiRoot) {
  _uiRoot = engine::Ref<engine::Transform>::FromThis(&uiRoot);
}

void ToolTipMediator::Load() {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = BuildWindowView<DialogueTooltipViewNew>(provider ? &provider->ToolTip : nullptr, _uiRoot.Get(),
                                                       GuiPanelID::ToolTip, "ToolTipMediator", "ToolTip",
                                                       &templateMissingReported_);
  if (!built.node) return;
  LazyObj = engine::Ref<engine::Node>::FromThis(built.node);
  _toolTipView = built.view;
  // The panel starts hidden, so building it shows nothing until ShowTooltip has a text for it.
  built.node->SetActive(false);
}

void ToolTipMediator::ShowTooltip(const std::string& text) {
  LoadIfNeeded();
  DialogueTooltipViewNew* view = _toolTipView.Get();
  // A failed build leaves no view, and the hint is then dropped.
  if (!view) return;
  view->GetNode().SetActive(true);
  if (auto* label = view->MessageText.Get()) label->text(Localize(text));
  if (auto* typewriter = view->Typewriter.Get()) {
    // Restarts the effect for a reused panel, whose previous hint may have finished.
    typewriter->ResetToBeginning();
    typewriter->SetEnabled(true);
  }
}

void ToolTipMediator::Hide() {
  if (!IsLoad()) return;
  if (DialogueTooltipViewNew* view = _toolTipView.Get()) view->GetNode().SetActive(false);
}

}  // namespace ui
