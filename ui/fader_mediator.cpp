/*
 * Puts the fader view under the given root, chooses a picture for each fade and plays the root's
 * alpha tween forward to cover the screen or backward to uncover it. The end of either tween comes
 * back through the wrapper's finished list and is raised as FadeComplete. Initialize has to run
 * before the first fade, since until then there is no view or wrapper to act on.
 */
#include "ui/fader_mediator.h"

#include <optional>

#include "domain/world/character_type.h"
#include "engine/node.h"
#include "ui/root_extension.h"

namespace ui {
namespace {

std::optional<int> HeroinePicture(world::CharacterType character) {
  switch (character) {
    case world::CharacterType::Tirelle: return 2;
    case world::CharacterType::Idrel: return 3;
    case world::CharacterType::Ebrith: return 4;
    case world::CharacterType::Olvane: return 5;
  }
  return std::nullopt;
}

}  // namespace

void FaderMediator::Initialize(engine::Transform& uiRoot) {
  if (auto prefab = PrefabsProvider.Get() ? PrefabsProvider->Fader.Value() : nullptr) {
    if (engine::Node* view = RootExtension::AddChild(&uiRoot.GetNode(), *prefab, GuiPanelID::Fader)) {
      _faderView = engine::Ref<FaderViewNew>::FromThis(view->GetComponent<FaderViewNew>());
      view->SetName(prefab->GetName());
    }
  }
  _canvasWrapper = engine::Ref<toolkit::TweenAlphaWrapper>::FromThis(
      uiRoot.GetNode().GetComponent<toolkit::TweenAlphaWrapper>());
  if (auto* wrapper = _canvasWrapper.Get()) {
    // The weak pointer expires with the mediator, so a tween that finishes later does not call
    // into a destroyed object.
    wrapper->onFinished.push_back([this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock()) OnFadeComplete();
    });
  }
}

void FaderMediator::ShowFade(FadeType fadeType) {
  std::optional<int> picture;
  switch (fadeType) {
    case FadeType::Application:
      picture = 0;
      break;
    case FadeType::Scene:
      if (_notFirstShow) {
        const app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
        if (state) picture = HeroinePicture(state->Character);
      } else {
        // A run that fades for a scene and then for the attic shows picture 1, then 6.
        picture = 1;
        _notFirstShow = true;
      }
      break;
    case FadeType::Attic:
      picture = _notFirstShow ? 6 : 1;
      _notFirstShow = true;
      break;
  }
  // Without a picture, as when there is no game state to name the heroine, the view is left alone:
  // the last picture stays and the loading bar is not hidden.
  if (picture) {
    if (auto* view = _faderView.Get()) view->Show(*picture);
  }
  if (auto* wrapper = _canvasWrapper.Get()) wrapper->PlayForward();
}

void FaderMediator::HideFade() {
  if (auto* wrapper = _canvasWrapper.Get()) wrapper->PlayReverse();
}

void FaderMediator::UpdateLoadingBar(float progress) {
  if (auto* view = _faderView.Get()) view->UpdateLoadingBar(progress);
}

}  // namespace ui
