#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace ui {

class BackButtonInvoker;

// The back key (Escape) for the whole game, on "Singletones/ExitButton": the open windows' back buttons
// register in activation order, and the last is the head, the window on top. The key is read once per frame,
// early in the frame: it presses the head's button only, or quits the game when no window claims it. So one
// press closes one window and never also quits.
class ExitButton : public engine::Behaviour {
 public:
  void AddBackButton(BackButtonInvoker& invoker);
  void RemoveBackButton(BackButtonInvoker& invoker);
  bool IsOnHead(const BackButtonInvoker& invoker) const;
  std::size_t Count() const { return _backButtons.size(); }
  static void CloseApplication();

 protected:
  void Update() override;

 private:
  std::vector<engine::Ref<BackButtonInvoker>> _backButtons;
};

}  // namespace ui
