/*
 * Creates the touch panel under the UI root once and turns its pixel events into events in
 * fractions of the screen. Initialize must find the receiver before panel events can arrive. Taps
 * and drag steps also depend on _inputenabled, and a drag step with two or more touches becomes a
 * zoom.
 */
#include "world/game_input_mediator.h"

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/root_extension.h"

namespace world {
namespace {

glm::vec2 ScreenSize() {
  const engine::Screen& screen = engine::Engine::Current().GetScreen();
  return {static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())};
}

// On a 1080 by 1920 screen, pixel (540, 480) becomes (0.5, 0.25).
glm::vec2 Normalised(glm::vec2 pixels) { return pixels / ScreenSize(); }

}  // namespace

void GameInputMediator::Initialize(engine::Transform& uiRoot) {
  if (_initialized) return;
  // Set before the lookup, so a failed attempt is not repeated and a second call cannot subscribe
  // twice.
  _initialized = true;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto prefab = provider ? provider->GameInput.Value() : nullptr;
  if (prefab) {
    if (engine::Node* panel = ui::RootExtension::AddChild(&uiRoot.GetNode(), *prefab, GuiPanelId())) {
      _instancedGi = engine::Ref<engine::Node>::FromThis(panel);
      _receiver = engine::Ref<InputReceiver>::FromThis(panel->GetComponent<InputReceiver>());
    }
  }
  InputReceiver* receiver = _receiver.Get();
  // Covers a missing prefab, a panel that was not created and a panel without the component.
  if (!receiver) {
    engine::Log::Error("Cant find Input Receiver component");
    return;
  }
  receiver->Click.Subscribe(engine::MakeDelegate(this, &GameInputMediator::OnTap));
  receiver->BeginDrag.Subscribe(engine::MakeDelegate(this, &GameInputMediator::OnBeginDrag));
  receiver->Drag.Subscribe(engine::MakeDelegate(this, &GameInputMediator::OnDragStep));
  receiver->EndDrag.Subscribe(engine::MakeDelegate(this, &GameInputMediator::OnEndDrag));
  receiver->OnFocus.Subscribe(engine::MakeDelegate(this, &GameInputMediator::OnFocus));
}

void GameInputMediator::OnTap(glm::vec2 position) {
  if (_inputenabled) onSingleTap_.Raise(Normalised(position));
}

void GameInputMediator::OnBeginDrag(glm::vec2 position) { onPressDown_.Raise(Normalised(position)); }

// Raised even while _inputenabled is off, so a drag begun earlier still gets its release.
void GameInputMediator::OnEndDrag(glm::vec2 position) { onPressUp_.Raise(Normalised(position)); }

void GameInputMediator::OnFocus(bool hasFocus) { onApplicationFocus_.Raise(hasFocus); }

void GameInputMediator::OnDragStep(const engine::ui::PointerData& pointer) {
  if (!_inputenabled) return;
  const engine::Input& input = engine::Engine::Current().GetInput();
  if (input.TouchCount() >= 2) {
    const engine::Touch& first = input.GetTouch(0);
    const engine::Touch& second = input.GetTouch(1);
    const glm::vec2 p0 = Normalised(first.position);
    const glm::vec2 p1 = Normalised(second.position);
    const glm::vec2 d0 = Normalised(first.deltaPosition);
    const glm::vec2 d1 = Normalised(second.deltaPosition);
    // Current finger distance minus the previous one, so spreading is positive. Touches now at x
    // 0.3 and 0.7 that moved by -0.05 and 0.05 were 0.3 apart and are 0.4 apart, giving 0.1.
    onZoom_.Raise(glm::length(p0 - p1) - glm::length((p0 - d0) - (p1 - d1)));
    return;
  }
  onDrag_.Raise(Normalised(pointer.delta), Normalised(pointer.position));
}

}  // namespace world
