#pragma once

#include <glm/vec2.hpp>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/pointer_data.h"
#include "ui/gui_panel.h"
#include "world/i_game_ui_input.h"
#include "world/input_receiver.h"

namespace engine {
class Node;
}

namespace world {

// The touch panel: a full-screen, invisible window (GameInput, under every other window) whose receiver turns
// the event system's pointer events into normalised taps, presses, drag steps and pinch steps for the 3D
// world. Taps, drag steps and pinches are gated by SetInputEnabled; presses and focus changes are not.
// Container singleton.
class GameInputMediator : public core::di::Injectable, public ui::IGuiPanel, public IGameUIInput {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  GameInputMediator() = default;
  GameInputMediator(const GameInputMediator&) = delete;
  GameInputMediator& operator=(const GameInputMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::GameInput; }
  // The layer is always there once made.
  void Show() override {}
  void Hide() override {}
  // The first call makes the panel from its template in the GameInput layer and listens to its receiver.
  void Initialize(engine::Transform& uiRoot) override;

  engine::Event<float>& OnZoom() override { return onZoom_; }
  engine::Event<glm::vec2, glm::vec2>& OnDrag() override { return onDrag_; }
  engine::Event<glm::vec2>& OnPressDown() override { return onPressDown_; }
  engine::Event<glm::vec2>& OnPressUp() override { return onPressUp_; }
  engine::Event<glm::vec2>& OnSingleTap() override { return onSingleTap_; }
  void SetInputEnabled(bool enabled) override { _inputenabled = enabled; }
  engine::Event<bool>& OnApplicationFocus() { return onApplicationFocus_; }

  bool IsInputEnabled() const { return _inputenabled; }
  engine::Node* Panel() const { return _instancedGi.Get(); }
  InputReceiver* Receiver() const { return _receiver.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void OnTap(glm::vec2 position);
  void OnBeginDrag(glm::vec2 position);
  void OnDragStep(const engine::ui::PointerData& pointer);
  void OnEndDrag(glm::vec2 position);
  void OnFocus(bool hasFocus);

  engine::Event<float> onZoom_;
  engine::Event<glm::vec2, glm::vec2> onDrag_;
  engine::Event<glm::vec2> onPressDown_;
  engine::Event<glm::vec2> onPressUp_;
  engine::Event<glm::vec2> onSingleTap_;
  engine::Event<bool> onApplicationFocus_;
  bool _inputenabled = true;
  bool _initialized = false;
  engine::Ref<engine::Node> _instancedGi;
  engine::Ref<InputReceiver> _receiver;
};

}  // namespace world
