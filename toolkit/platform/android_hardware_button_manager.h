#pragma once

#include "core/di/scene_object.h"
#include "engine/event.h"
#include "engine/input.h"

namespace toolkit {

// Turns the Android back, home and menu keys into events, once per frame, in that order.
class AndroidHardwareButtonManager : public core::di::SceneObject, public core::di::IDependent {
 public:
  static constexpr engine::KeyCode BackButtonKey = engine::KeyCode::Escape;
  static constexpr engine::KeyCode HomeButtonKey = engine::KeyCode::Home;
  static constexpr engine::KeyCode MenuButtonKey = engine::KeyCode::Menu;

  engine::Event<> BackButtonDown;
  engine::Event<> HomeButtonDown;
  engine::Event<> MenuButtonDown;

  void OnInjected() override {}
  void OnDispose() override {}

 protected:
  void Update() override;
};

}  // namespace toolkit
