#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "scenarios/commands/i_command.h"
#include "ui/gui_panel_id.h"
#include "ui/gui_root.h"

namespace scenarios::commands {

// Shows a window; Undo hides it, also when it was never shown.
class ShowGuiCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<ui::IGuiRoot> GuiRoot;

  explicit ShowGuiCommand(ui::GuiPanelID guiPanelId);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  ui::GuiPanelID _guiPanelId;
};

}  // namespace scenarios::commands
