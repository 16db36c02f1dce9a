#pragma once

#include "core/di/injectable.h"
#include "domain/scenarios/ui_window.h"
#include "engine/event.h"

namespace app {

// The window-opened signal that scenario reminders wait for.
class UIHelper final : public core::di::Injectable, public core::di::IDependent {
 public:
  engine::Event<scenarios::UIWindow> WindowWasOpened;

  void OnInjected() override {}
  void WindowOpened(scenarios::UIWindow window) { WindowWasOpened.Raise(window); }
};

}  // namespace app
