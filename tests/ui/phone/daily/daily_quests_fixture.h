#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/definition_asset.h"
#include "app/definitions/daily_quest_db.h"
#include "app/models/currency_model.h"
#include "app/items/items_database.h"
#include "app/packaged_catalogue.h"
#include "app/scenes/scene_switch_fakes.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "attic/attic_mediator.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/daily_quest_model.h"
#include "progress/recording_reward_popup.h"
#include "scenarios/quest_script_fixture.h"
#include "shops/fake_trade_events.h"
#include "ui/fake_hud_mediator.h"
#include "ui/phone/daily/daily_quest_list_view.h"
#include "ui/windows_fixture.h"
#include "world/fake_scene_manager.h"

namespace ui::testing {

// The daily quests tab made from the phone's packaged template (or an edited copy of it), alone under a canvas:
// the rest of the phone stays unbuilt. Behind it the real daily quest model, wallet and attic, a plain
// inventory, the shipped refresh time (03:00 UTC) and coins per quest (50), the shipped hard chest amount (5),
// a recording reward popup and a game clock that moves only when told to, at 10:00 UTC on 3 February 2025.
struct DailyQuestsFixture : WindowsFixture {
  static constexpr const char* kTab = "Phone/DailyQuests";

  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2025, 2, 3, 10));
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<scenarios::testing::FakePlayerItems> items =
      std::make_shared<scenarios::testing::FakePlayerItems>(groups);
  std::shared_ptr<online::InAppPurchases> purchases = std::make_shared<online::InAppPurchases>();
  std::shared_ptr<progress::testing::RecordingRewardPopup> popup =
      std::make_shared<progress::testing::RecordingRewardPopup>();
  std::shared_ptr<engine::Template> phone;
  DailyQuestListView* tab = nullptr;

  DailyQuestsFixture() {
    purchases->InAppSettings = app::DefinitionAsset::Load<online::InAppSettings>(online::InAppSettings::kAsset);
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance(app::DefinitionAsset::Load<app::DailyQuestDB>("Definitions/DailyQuestDB"));
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance<online::IInAppPurchases>(purchases);
    // The real attic mediator, for its change event; its HUD, scene switch and attic are stand-ins.
    container.RegisterInstance<ui::IHudMediator>(std::make_shared<ui::testing::FakeHudMediator>());
    container.RegisterInstance<app::ISceneManager>(std::make_shared<world::testing::FakeSceneManager>());
    container.RegisterInstance<attic::IAtticModel>(std::make_shared<app::testing::FakeAtticModel>(0));
    container.RegisterSingleton<attic::IAtticMediator, attic::AtticMediator>();
    container.RegisterSingleton<progress::DailyQuestModel>();
    // What the model counts from: nothing is caught or bought here.
    container.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    container.RegisterInstance(groups);
    container.RegisterInstance(app::testing::PackagedCatalogue());
    container.RegisterSingleton<app::ItemsDatabase>();
    container.RegisterInstance<shops::ITradeModel>(std::make_shared<shops::testing::FakeTradeEvents>());
    container.RegisterInstance<progress::IRewardPopup>(popup);
  }
  // The tab lets go of the services while they live: the container goes before the world does.
  ~DailyQuestsFixture() {
    for (const char* name : {"Phone", "Unbuilt"})
      if (engine::Node* node = world.FindNode(name)) engine::DestroyImmediate(node);
  }

  static nlohmann::json PhoneDocument() {
    std::ifstream file(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Prefabs/UI/Mobile.template");
    return nlohmann::json::parse(file);
  }
  // The tab node's DailyQuestListView fields in a phone document.
  static nlohmann::json& TabFields(nlohmann::json& document) {
    for (auto& child : document["root"]["children"])
      if (child["name"] == "DailyQuests")
        for (auto& component : child["components"])
          if (component["type"] == "DailyQuestListView") return component["fields"];
    throw std::runtime_error("the phone template has no DailyQuestListView");
  }

  // The tab copied out of the phone, still inactive as the template has it; null when the template is refused.
  DailyQuestListView* Build(const nlohmann::json& document = PhoneDocument()) {
    phone = engine::Template::FromJson(document, "Mobile");
    if (!phone) return nullptr;
    engine::Node* canvas = world.CreateNode<engine::ui::RectTransform>("Phone");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Node* unbuilt = world.CreateNode("Unbuilt");
    unbuilt->SetActive(false);
    engine::Node* copy = engine::Instantiate(*phone, unbuilt);
    engine::Node* node = copy ? copy->Find("DailyQuests") : nullptr;
    if (!node) return nullptr;
    node->GetTransform().SetParent(&canvas->GetTransform(), false);
    tab = node->GetComponent<DailyQuestListView>();
    return tab;
  }
  // Built, shown, and one frame later.
  DailyQuestListView& Open() {
    if (!tab) Build();
    tab->Show();
    Frame();
    return *tab;
  }

  progress::DailyQuestModel& Model() { return Get<progress::DailyQuestModel>(); }
  app::GameState& State() { return save->state; }
  app::DailyQuestRewardBox& Box() { return save->state.RewardBox; }
  std::int32_t Soft() const { return save->state.CurrencyState.CurrencySoft; }
  std::int32_t Hard() const { return save->state.CurrencyState.CurrencyHard; }

  std::string Part(const std::string& path) const { return std::string(kTab) + "/" + path; }
  std::string Text(const std::string& path) {
    engine::Node* node = Find(Part(path));
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  float Fill(const std::string& path) {
    engine::Node* node = Find(Part(path));
    auto* image = node ? node->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->GetFillAmount() : -1.f;
  }
  bool Shown(const std::string& path) { return IsActive(Part(path)); }
  // A press of the button there, as a tap ends.
  void Press(const std::string& path) {
    engine::Node* node = Find(Part(path));
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->OnSubmit();
  }
  std::vector<DailyQuestListViewItem*> Rows() {
    std::vector<DailyQuestListViewItem*> rows;
    for (const auto& item : tab->Items()) rows.push_back(item.Get());
    return rows;
  }

  static std::shared_ptr<progress::CollectibleParamForDailyQuests> Entry(std::int32_t quantity,
                                                                        const std::string& name = "Any") {
    return std::make_shared<progress::CollectibleParamForDailyQuests>(
        app::InventoryId{app::InventoryType::Item, name, 0}, quantity);
  }
  static std::shared_ptr<progress::DailyQuest> Quest(const std::string& name, std::vector<std::int32_t> targets,
                                                     std::vector<std::int32_t> added, std::int32_t soft = 10) {
    auto quest = std::make_shared<progress::DailyQuest>();
    quest->Name = name;
    for (std::int32_t target : targets) quest->Targets.push_back(Entry(target));
    for (std::int32_t count : added) quest->AddedItemsPool.push_back(Entry(count));
    quest->Soft = soft;
    return quest;
  }
};

}  // namespace ui::testing
