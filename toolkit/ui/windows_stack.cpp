/*
 * Keeps windows in the order they opened and gives each its index as its layer. Register
 * subscribes to a window's events: the start of opening pushes it on top, closing takes it out and
 * renumbers the rest. Group names live in a separate map that only HideGroups consults, so a
 * window can be stacked without being registered. Windows are not owned, so entries carry life
 * tokens and dead ones are purged before their pointers are used.
 */
#include "toolkit/ui/windows_stack.h"

#include <algorithm>

#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/object.h"

namespace toolkit {

bool WindowsStack::Held::Alive() const {
  // The token first: once it has expired the window's memory may be gone.
  return !life.expired() && engine::IsAlive(window);
}

void WindowsStack::Register(IWindow& window, const std::string& groupName) {
  // Purging first matters because a new window may be allocated at a destroyed one's address and
  // would otherwise look already registered.
  DropDestroyed();
  if (_windowsGroups.contains(&window)) {
    engine::Log::Error(window.ToString() + " already registred");
    return;
  }
  _windowsGroups.emplace(&window, Registration{window.LifeToken(), groupName});
  // A group is listed once, in order of first use, and stays listed after its windows are gone.
  if (std::find(_groups.begin(), _groups.end(), groupName) == _groups.end()) _groups.push_back(groupName);
  window.OnStartOpeningWindow += engine::MakeDelegate(this, &WindowsStack::AddToStack);
  window.OnClosingWindow += engine::MakeDelegate(this, &WindowsStack::RemoveFromStack);
  // A window that is already shown raised its opening event before anyone listened, so it is
  // pushed by hand.
  if (window.Shown()) AddToStack(&window);
}

void WindowsStack::Unregister(IWindow& window) {
  DropDestroyed();
  if (!_windowsGroups.contains(&window)) {
    engine::Log::Error(window.ToString() + " is not registred");
    return;
  }
  _windowsGroups.erase(&window);
  window.OnStartOpeningWindow -= engine::MakeDelegate(this, &WindowsStack::AddToStack);
  window.OnClosingWindow -= engine::MakeDelegate(this, &WindowsStack::RemoveFromStack);
}

void WindowsStack::AddToStack(IWindow* window) {
  DropDestroyed();
  // Reopening moves a window to the top: with A, B, C stacked, opening A again gives B layer 0, C
  // layer 1 and A layer 2.
  auto held = std::find_if(_windowsStack.begin(), _windowsStack.end(), [&](const Held& h) { return h.window == window; });
  if (held != _windowsStack.end()) RemoveFromStack(window);
  window->SetLayer(static_cast<int>(_windowsStack.size()));
  _windowsStack.push_back(Hold(window));
}

void WindowsStack::RemoveFromStack(IWindow* window) {
  // Dead entries go too, because Renumber calls SetLayer on everything left.
  std::erase_if(_windowsStack, [&](const Held& h) { return h.window == window || !h.Alive(); });
  Renumber();
}

void WindowsStack::HideUpper() {
  DropDestroyed();
  // Nothing is popped here; the entry leaves when the window's closing event reaches
  // RemoveFromStack.
  if (!_windowsStack.empty()) _windowsStack.back().window->Hide();
}

void WindowsStack::HideGroups(const std::vector<std::string>& groupName) {
  for (const auto& group : groupName) {
    DropDestroyed();
    // Hide can lead to RemoveFromStack, which edits _windowsStack, so the loop that hides runs
    // over a copy.
    std::vector<Held> snapshot;
    for (const Held& held : _windowsStack) {
      auto it = _windowsGroups.find(held.window);
      if (it != _windowsGroups.end() && it->second.group == group) snapshot.push_back(held);
    }
    // A window hidden earlier may destroy another one of the group.
    for (const Held& held : snapshot)
      if (held.Alive()) held.window->Hide();
  }
}

std::vector<IWindow*> WindowsStack::Stack() const {
  std::vector<IWindow*> living;
  for (const Held& held : _windowsStack)
    if (held.Alive()) living.push_back(held.window);
  return living;
}

void WindowsStack::DropDestroyed() {
  std::erase_if(_windowsGroups, [](const auto& entry) { return entry.second.life.expired(); });
  if (std::erase_if(_windowsStack, [](const Held& h) { return !h.Alive(); }) > 0) Renumber();
}

void WindowsStack::Renumber() {
  for (std::size_t i = 0; i < _windowsStack.size(); ++i) _windowsStack[i].window->SetLayer(static_cast<int>(i));
}

}  // namespace toolkit
