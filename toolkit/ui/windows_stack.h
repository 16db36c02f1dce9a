#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace toolkit {

class IWindow {
 public:
  virtual ~IWindow() = default;
  engine::Event<IWindow*> OnStartOpeningWindow;
  engine::Event<IWindow*> OnClosingWindow;
  virtual bool Shown() const = 0;
  virtual void SetShown(bool shown) = 0;
  virtual void SetLayer(int layer) = 0;
  virtual void Hide() = 0;
  // The window's text form, for log lines.
  virtual std::string ToString() const = 0;
};

class IWindowsStack {
 public:
  virtual ~IWindowsStack() = default;
  virtual const std::vector<std::string>& Groups() const = 0;
  virtual void Register(IWindow& window, const std::string& groupName) = 0;
  virtual void Unregister(IWindow& window) = 0;
  virtual void HideUpper() = 0;
  virtual void HideGroups(const std::vector<std::string>& groupName) = 0;
};

// Layers windows by open order: the bottom window gets layer 0. Windows must outlive their registration.
class WindowsStack : public IWindowsStack {
 public:
  static constexpr std::string_view _defaultGroup = "DefaultGroup";

  const std::vector<std::string>& Groups() const override { return _groups; }
  void Register(IWindow& window, const std::string& groupName = std::string(_defaultGroup)) override;
  // Forgets the window's group and stops listening; the window stays stacked.
  void Unregister(IWindow& window) override;
  void HideUpper() override;
  void HideGroups(const std::vector<std::string>& groupName) override;

  void AddToStack(IWindow* window);
  void RemoveFromStack(IWindow* window);
  const std::vector<IWindow*>& Stack() const { return _windowsStack; }

 private:
  std::vector<IWindow*> _windowsStack;
  std::map<IWindow*, std::string> _windowsGroups;
  std::vector<std::string> _groups;
};

}  // namespace toolkit
