#pragma once

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/enum_info.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "ui/i_hud_mediator.h"

namespace ui::testing {

// A HUD that writes what it was asked into a journal: "show", "hide", "cycle 5", "switch Kinzo", "hide links",
// "charge Camera", "currency on Inventory(Clone)", "currency off none", "currency update", "attic exit on".
// `onCall` runs before each entry is written, so a test can note the state of the moment.
class FakeHudMediator final : public IHudMediator {
 public:
  std::vector<std::string> calls;
  std::function<std::string()> onCall;

  void Show() override { Add("show"); }
  void Hide() override { Add("hide"); }
  engine::Event<>& Loaded() override { return loaded_; }
  engine::Event<ExtLinkPanelType>& OnExtLinkClick() override { return click_; }
  engine::Event<>& OnExtLinksTimerFinished() override { return timer_; }
  void InitExtLinksUpdatingCycle(int minutes) override { Add("cycle " + std::to_string(minutes)); }
  void SwitchExtLinkBtnTo(ExtLinkPanelType type) override { Add("switch " + core::EnumToString(type)); }
  void HideExtLinkButtons() override { Add("hide links"); }
  void ShowChargeTool(collecting::ToolType tool) override { Add("charge " + core::EnumToString(tool)); }
  void SetCurrencyPanelState(bool isActive, engine::Transform* parent, bool areButtonsActive) override {
    Add(std::string(isActive ? "currency on " : "currency off ") + (parent ? parent->GetNode().GetName() : "none") +
        (areButtonsActive ? "" : " inert"));
  }
  void UpdateCurrency() override { Add("currency update"); }

  engine::Event<>& AtticExitButtonClicked() override { return atticExit_; }
  void SetAtticExitButtonState(bool active) override { Add(active ? "attic exit on" : "attic exit off"); }
  // The spell panel a test builds, if any.
  engine::Node* MagicView() const override { return magicPanel; }
  engine::Node* magicPanel = nullptr;

  // The journal since the last call.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  void Add(std::string call) { calls.push_back(onCall ? call + " " + onCall() : call); }

  engine::Event<> loaded_;
  engine::Event<ExtLinkPanelType> click_;
  engine::Event<> timer_;
  engine::Event<> atticExit_;
};

}  // namespace ui::testing
