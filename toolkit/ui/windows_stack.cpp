#include "toolkit/ui/windows_stack.h"

#include <algorithm>

#include "engine/delegate.h"
#include "engine/log.h"

namespace toolkit {

void WindowsStack::Register(IWindow& window, const std::string& groupName) {
  if (_windowsGroups.contains(&window)) {
    engine::Log::Error(window.ToString() + " already registred");
    return;
  }
  _windowsGroups.emplace(&window, groupName);
  if (std::find(_groups.begin(), _groups.end(), groupName) == _groups.end()) _groups.push_back(groupName);
  window.OnStartOpeningWindow += engine::MakeDelegate(this, &WindowsStack::AddToStack);
  window.OnClosingWindow += engine::MakeDelegate(this, &WindowsStack::RemoveFromStack);
  if (window.Shown()) AddToStack(&window);
}

void WindowsStack::Unregister(IWindow& window) {
  if (!_windowsGroups.contains(&window)) {
    engine::Log::Error(window.ToString() + " is not registred");
    return;
  }
  _windowsGroups.erase(&window);
  window.OnStartOpeningWindow -= engine::MakeDelegate(this, &WindowsStack::AddToStack);
  window.OnClosingWindow -= engine::MakeDelegate(this, &WindowsStack::RemoveFromStack);
}

void WindowsStack::AddToStack(IWindow* window) {
  if (std::find(_windowsStack.begin(), _windowsStack.end(), window) != _windowsStack.end()) RemoveFromStack(window);
  window->SetLayer(static_cast<int>(_windowsStack.size()));
  _windowsStack.push_back(window);
}

void WindowsStack::RemoveFromStack(IWindow* window) {
  std::erase(_windowsStack, window);
  for (std::size_t i = 0; i < _windowsStack.size(); ++i) _windowsStack[i]->SetLayer(static_cast<int>(i));
}

void WindowsStack::HideUpper() {
  if (!_windowsStack.empty()) _windowsStack.back()->Hide();
}

void WindowsStack::HideGroups(const std::vector<std::string>& groupName) {
  for (const auto& group : groupName) {
    std::vector<IWindow*> snapshot;
    for (IWindow* window : _windowsStack) {
      auto it = _windowsGroups.find(window);
      if (it != _windowsGroups.end() && it->second == group) snapshot.push_back(window);
    }
    for (IWindow* window : snapshot) window->Hide();
  }
}

}  // namespace toolkit
