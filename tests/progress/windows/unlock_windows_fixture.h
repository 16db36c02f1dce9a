#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/localization/localization.h"
#include "app/scenes/atlas_holder.h"
#include "engine/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/windows/location_upgrade_mediator.h"
#include "progress/windows/unlock_mediator.h"
#include "tests/app/time/time_fixture.h"
#include "tests/progress/unlocks_fixture.h"
#include "ui/fake_hud_mediator.h"
#include "ui/windows_fixture.h"

namespace progress::testing {

// The unlock and upgrade windows over their packaged templates, sprites, catalogue and texts, with the real
// unlocks, upgrades, bridge, quest log, wallet and alerts over the test's own design tables, a stepped game
// clock and a HUD that notes the currency panel's moves.
struct UnlockWindowsFixture : ui::testing::WindowsFixture, UnlocksDesign {
  static constexpr const char* kUnlock = "NewGuiRoot(Clone)/Unlock/UnlockAreaWindow";
  static constexpr const char* kUpgrade = "NewGuiRoot(Clone)/LocationUpgrade/LocationUpgradeWindow";

  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  std::shared_ptr<ui::testing::FakeHudMediator> hud = std::make_shared<ui::testing::FakeHudMediator>();
  world::VideoCamera* video = RegisterModels(container, world);

  explicit UnlockWindowsFixture(bool withTemplates = true) {
    if (withTemplates) {
      provider->UnlockAreaWindow = app::NodeCacheLink("Prefabs/UI/UnlockAreaWindow");
      provider->LocationUpgradeWindow = app::NodeCacheLink("Prefabs/UI/LocationUpgradeWindow");
    }
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance(app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterSingleton<app::ItemsDatabase>();
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance<ui::IHudMediator>(hud);
    ui::RegisterPanel<UnlockMediator>(container, ui::GuiPanelID::Unlock);
    ui::RegisterPanel<LocationUpgradeMediator>(container, ui::GuiPanelID::LocationUpgrade);
  }

  // The interface built, the models started in the game's order, the log and the HUD's journal emptied.
  void Start() {
    StartInterface();
    Get<UnlockQuestsMediator>();
    Get<UnlocksModel>();
    Get<LocationUpgradesModel>();
    log.Clear();
    hud->Take();
  }
  // The window opened on that unlock or upgrade as its object in the world opens it, then one frame.
  void Open(app::UnlockID id) {
    Root().IntTemp(static_cast<int>(core::ToInt(id)));
    Root().Show(ui::GuiPanelID::Unlock);
    Frame();
  }
  void Open(LocationUpgradeID id) {
    Root().IntTemp(static_cast<int>(core::ToInt(id)));
    Root().Show(ui::GuiPanelID::LocationUpgrade);
    Frame();
  }
  UnlockMainView& UnlockView() { return *Get<UnlockMediator>().GetView(); }
  LocationUpgradeMainView& UpgradeView() { return *Get<LocationUpgradeMediator>().GetView(); }
  UnlocksModel& Unlocks() { return Get<UnlocksModel>(); }
  LocationUpgradesModel& Upgrades() { return Get<LocationUpgradesModel>(); }
  app::CurrencyModel& Currency() { return Get<app::CurrencyModel>(); }

  // Moves the game clock, fires the timers that came due, then one frame.
  void Pass(double seconds) {
    clock->AdvanceMilliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    Get<app::IRuntimeTimer>().Update();
    Frame();
  }
  void Wallet(std::int32_t soft, std::int32_t hard) {
    save->state.CurrencyState.CurrencySoft = soft;
    save->state.CurrencyState.CurrencyHard = hard;
  }
  std::int32_t Soft() { return Currency().GetCurrentCurrency(app::CurrencyType::Soft); }
  std::int32_t Hard() { return Currency().GetCurrentCurrency(app::CurrencyType::Hard); }

  // The names of the window's parts that are shown, among those a test looks at.
  static std::vector<std::string> Shown(const std::vector<std::pair<const char*, engine::Node*>>& parts) {
    std::vector<std::string> shown;
    for (const auto& [name, node] : parts)
      if (node && node->ActiveInHierarchy()) shown.push_back(name);
    return shown;
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->GetText() : "<none>"; }
  // "<text> <fill> <marker>" of every shown slot: "2/5 0.4" or "5/5 1 done".
  template <class View>
  static std::vector<std::string> Slots(const View& view) {
    std::vector<std::string> slots;
    for (const auto& slot : view._requirementSlots) {
      if (!slot || !slot->GetNode().ActiveInHierarchy()) continue;
      std::string line = TextOf(slot->_collectedText) + " ";
      const float fill = slot->_radialProgress->GetFillAmount();
      char number[16];
      std::snprintf(number, sizeof number, "%g", fill);
      line += number;
      if (slot->GetCompleteState()) line += " done";
      slots.push_back(line);
    }
    return slots;
  }
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Warning)
        faults.push_back(line.message);
    return faults;
  }
};

}  // namespace progress::testing
