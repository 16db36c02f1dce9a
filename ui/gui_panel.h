#pragma once

#include "engine/transform.h"
#include "ui/gui_panel_id.h"

namespace ui {

// The contract of a window's mediator. Initialize runs once at start-up with the root the window lives
// under; an eager mediator builds its view there, a lazily built one only keeps the root. Hide is harmless
// on a window that was never shown or not yet built.
class IGuiPanel {
 public:
  virtual ~IGuiPanel() = default;
  virtual GuiPanelID GuiPanelId() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Initialize(engine::Transform& uiRoot) = 0;
};

}  // namespace ui
