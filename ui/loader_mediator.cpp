/*
 * Keeps one inactive child built from the loader prefab under the UI root and toggles it; without
 * a provider or prefab there is no view, and Show and Hide do nothing.
 */
#include "ui/loader_mediator.h"

#include "ui/root_extension.h"

namespace ui {

void LoaderMediator::Initialize(engine::Transform& uiRoot) {
  auto prefab = PrefabsProvider.Get() ? PrefabsProvider->Loader.Value() : nullptr;
  if (!prefab) return;
  _view = engine::Ref<engine::Node>::FromThis(RootExtension::AddChild(&uiRoot.GetNode(), *prefab, GuiPanelID::Loader));
  if (auto* view = _view.Get()) view->SetActive(false);
}

void LoaderMediator::Show() {
  if (auto* view = _view.Get()) view->SetActive(true);
}

void LoaderMediator::Hide() {
  if (auto* view = _view.Get()) view->SetActive(false);
}

}  // namespace ui
