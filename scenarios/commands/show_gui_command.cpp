/*
 * Opens one panel through the GUI root and raises done right away, without waiting for the player
 * to close it; Undo hides the same panel and raises nothing.
 */
#include "scenarios/commands/show_gui_command.h"

#include "app/time/injected.h"

namespace scenarios::commands {

ShowGuiCommand::ShowGuiCommand(ui::GuiPanelID guiPanelId) : _guiPanelId(guiPanelId) {}

void ShowGuiCommand::Execute() {
  app::Injected(GuiRoot, "ShowGuiCommand", "GuiRoot").Show(_guiPanelId);
  RaiseDone();
}

void ShowGuiCommand::Undo() { app::Injected(GuiRoot, "ShowGuiCommand", "GuiRoot").Hide(_guiPanelId); }

void ShowGuiCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("GuiRoot", GuiRoot);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
