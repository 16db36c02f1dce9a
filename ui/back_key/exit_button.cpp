/*
 * Keeps the registered back buttons as a stack and, when the back key goes down, presses the
 * newest or quits the game when none is left. Update drops dead handles before it looks at the
 * head.
 */
#include "ui/back_key/exit_button.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "ui/back_key/back_button_invoker.h"

namespace ui {

void ExitButton::AddBackButton(BackButtonInvoker& invoker) {
  _backButtons.push_back(engine::Ref<BackButtonInvoker>::FromThis(&invoker));
}

void ExitButton::RemoveBackButton(BackButtonInvoker& invoker) {
  const auto handle = engine::Ref<BackButtonInvoker>::FromThis(&invoker);
  // Searches from the newest end; next(it).base() is the forward iterator to the found element
  // itself, so a match at index 1 of three erases index 1.
  auto it = std::find(_backButtons.rbegin(), _backButtons.rend(), handle);
  if (it != _backButtons.rend()) _backButtons.erase(std::next(it).base());
}

bool ExitButton::IsOnHead(const BackButtonInvoker& invoker) const {
  return !_backButtons.empty() && _backButtons.back().Get() == &invoker;
}

void ExitButton::CloseApplication() {
  engine::Log::Info("[ExitButton] Back key with no window open: quitting");
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->GetApplication().Quit();
}

void ExitButton::Update() {
  if (!GetEngine().GetInput().GetKeyDown(engine::kBackKey)) return;
  // Invokers gone without being disabled (a destroyed scene) no longer count.
  std::erase_if(_backButtons, [](const engine::Ref<BackButtonInvoker>& invoker) { return !invoker; });
  if (_backButtons.empty()) {
    CloseApplication();
    return;
  }
  // The press may close the window and so change the list; the local head does not depend on its
  // entry there.
  if (auto head = _backButtons.back().Lock()) head->InvokeButton();
}

}  // namespace ui
