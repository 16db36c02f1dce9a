#pragma once

#include <string>
#include <vector>

#include "core/enum_info.h"
#include "engine/event.h"
#include "ui/gui_root.h"

namespace ui::testing {

// The window registry: the calls it got, "show <id> int <n> text <s>" with the temporary values a window
// reads when it opens, and "hide <id>"; and the input switch as last set.
class RecordingGuiRoot final : public IGuiRoot {
 public:
  std::vector<std::string> calls;

  void ShowAfterVideoFinished() override {}
  void HideAll() override {}
  engine::Event<GuiPanelID>& GuiPanelShown() override { return shown_; }
  engine::Event<GuiPanelID>& GuiPanelHidden() override { return hidden_; }
  void Show(GuiPanelID id) override {
    calls.push_back("show " + core::EnumToString(id) + " int " + std::to_string(intTemp_) + " text " + stringTemp_);
  }
  void Hide(GuiPanelID id) override { calls.push_back("hide " + core::EnumToString(id)); }
  const std::string& StringTemp() const override { return stringTemp_; }
  void StringTemp(std::string value) override { stringTemp_ = std::move(value); }
  int IntTemp() const override { return intTemp_; }
  void IntTemp(int value) override { intTemp_ = value; }
  bool IsInputEnabled() override { return inputEnabled; }
  void IsInputEnabled(bool value) override { inputEnabled = value; }
  bool inputEnabled = true;

 private:
  engine::Event<GuiPanelID> shown_, hidden_;
  std::string stringTemp_;
  int intTemp_ = 0;
};

}  // namespace ui::testing
