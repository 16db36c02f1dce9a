#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/project_settings_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/charge_tools_db.h"
#include "collecting/scene_components.h"
#include "engine/assets.h"
#include "engine/ui/text.h"
#include "online/i_bank_mediator.h"
#include "progress/season_consumables_db.h"
#include "shops/trade_helper.h"
#include "shops/windows/i_shop_transaction_owner.h"
#include "shops/windows/shop_transaction_mediator.h"
#include "ui/panel_registration.h"
#include "ui/windows_fixture.h"

namespace shops::testing {

// What an owner of a transaction heard, one line per call.
struct RecordingOwner final : IShopTransactionOwner {
  std::vector<std::string> calls;
  void OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) override {
    calls.push_back("confirmed " + itemID + " " + std::to_string(quantity) + " " + core::EnumToString(type));
  }
  void OnTransactionCancelled() override { calls.push_back("cancelled"); }
  void OnIterateLeft() override { calls.push_back("left"); }
  void OnIterateRight() override { calls.push_back("right"); }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// The bank window as far as the dialog listens to it.
struct FakeBank final : online::IBankMediator {
  engine::Event<> hidden;
  engine::Event<> purchased;
  void SetStartTabs(app::CurrencyType) override {}
  void Show() override {}
  engine::Event<>& OnHide() override { return hidden; }
  engine::Event<>& PurchaseCompleteSuccess() override { return purchased; }
};

// The shop windows over the packaged templates, catalogue, groups, sprites, charge tools and season
// consumables, with the real alerts, wallet and price rules and a fresh game state in memory.
struct ShopWindowsFixture : ui::testing::WindowsFixture {
  // Drawn at the top of the hard-currency shop's slot, above both shop windows.
  static constexpr const char* kDialog = "NewGuiRoot(Clone)/HardShop/ShopTransaction";

  std::shared_ptr<FakeBank> bank = std::make_shared<FakeBank>();

  ShopWindowsFixture() {
    using app::DefinitionAsset;
    collecting::RegisterSceneComponents();
    provider->ShopTransaction = app::NodeCacheLink("Prefabs/UI/ShopTransaction");
    container.RegisterInstance(DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterInstance(DefinitionAsset::Load<app::ProjectSettingsDB>("Definitions/ProjectSettingsDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB"));
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance(collecting::ChargeToolsDb::Load("Definitions/ChargeToolsDB"));
    container.RegisterInstance(DefinitionAsset::Load<progress::SeasonConsumablesDb>("Definitions/SeasonConsumablesDB"));
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingleton<TradeHelper>();
    ui::RegisterPanel<ShopTransactionMediator>(container, ui::GuiPanelID::ShopTransaction);
  }

  // The interface built, then the log emptied of what the models without their optional collaborators said.
  void Start() {
    StartInterface();
    log.Clear();
  }
  void WithBank() { container.RegisterInstance<online::IBankMediator>(bank); }

  ShopTransactionMediator& Dialog() { return Get<ShopTransactionMediator>(); }
  ShopTransactionView& DialogView() { return *Dialog().View(); }
  void Give(std::int32_t soft, std::int32_t hard) {
    save->state.CurrencyState.CurrencySoft = soft;
    save->state.CurrencyState.CurrencyHard = hard;
  }
  std::string DialogPart(const std::string& name) { return std::string(kDialog) + "/" + name; }
  std::string Label(const std::string& path) {
    engine::Node* node = Find(DialogPart(path));
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no label " + path + ">";
  }
  // The error and warning lines, without those of the collaborators these tests leave out.
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    for (const auto& line : log.Lines())
      if ((line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Warning) &&
          !line.message.starts_with("Can't resolve type "))
        faults.push_back(line.message);
    return faults;
  }
};

inline std::shared_ptr<ShopWare> Ware(const std::string& id, std::int32_t quantity, std::int32_t price,
                                      app::CurrencyType currency = app::CurrencyType::Soft) {
  auto ware = std::make_shared<ShopWare>();
  ware->ID = id;
  ware->Quantity = quantity;
  ware->Price = price;
  ware->CurrencyType = currency;
  ware->TextureName = id;
  return ware;
}

}  // namespace shops::testing
