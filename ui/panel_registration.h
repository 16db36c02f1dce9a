#pragma once

#include <memory>

#include "core/di/container.h"
#include "core/enum_info.h"
#include "ui/gui_panel.h"
#include "ui/gui_panel_id.h"

namespace ui {

// A window's mediator as its own singleton and, the same object, as the IGuiPanel named after its id, which
// is how the registry finds it, and as each of the interfaces through which others call it. Adding a window
// is this one line in the registration table.
template <class T, class... Interfaces>
  requires std::derived_from<T, IGuiPanel> && (std::derived_from<T, Interfaces> && ...)
void RegisterPanel(core::di::Container& container, GuiPanelID id) {
  auto provider = std::make_shared<core::di::SingletonProvider<T>>();
  container.RegisterProvider<T, T>(provider);
  container.RegisterProvider<IGuiPanel, T>(provider, core::EnumToString(id));
  (container.RegisterProvider<Interfaces, T>(provider), ...);
}

}  // namespace ui
