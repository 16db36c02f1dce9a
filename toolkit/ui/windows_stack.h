#pragma once

#include <map>
#include <memory>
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

  // Expires when the window is destroyed, so that a stack holding it never reaches it again.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<const void> life_ = std::make_shared<char>();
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

// Layers windows by open order: the bottom window gets layer 0. A destroyed window leaves every stack at
// the next operation, and the living windows are numbered again.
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
  // The living stacked windows, bottom first.
  std::vector<IWindow*> Stack() const;

 private:
  // A window as the stack holds it: it may be destroyed behind the stack's back.
  struct Held {
    IWindow* window;
    std::weak_ptr<const void> life;
    bool Alive() const;
  };
  struct Registration {
    std::weak_ptr<const void> life;
    std::string group;
  };

  static Held Hold(IWindow* window) { return {window, window->LifeToken()}; }
  // Drops destroyed windows from the stack (numbering the rest again) and from the registrations.
  void DropDestroyed();
  void Renumber();

  std::vector<Held> _windowsStack;
  std::map<IWindow*, Registration> _windowsGroups;
  std::vector<std::string> _groups;
};

}  // namespace toolkit
