#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/definition_asset.h"
#include "app/fake_player_items_model.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/time/time_fixture.h"
#include "collecting/i_collectable_info_mediator.h"
#include "engine/assets.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/quests_model.h"
#include "tests/progress/collect_targets.h"
#include "ui/phone/quests/quest_list_view.h"
#include "ui/phone/quests/quest_view.h"
#include "ui/windows_fixture.h"
#include "world/interactive_objects_db.h"

namespace ui::testing {

// The collectable info window, writing down each name it is asked to show.
struct RecordingCollectableInfo final : collecting::ICollectableInfoMediator {
  std::vector<std::string> shown;
  void ShowCollectableInfo(const std::string& name) override { shown.push_back(name); }
};

// The quest log tab as the phone template packages it (its node alone, under a bare "Mobile" root), over the
// packaged entry template, catalogue, groups, sprites, NPCs and interactive objects, with the real quest log,
// wallet and alerts, a stepped game clock and a plain inventory.
struct QuestLogFixture : WindowsFixture {
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  std::shared_ptr<app::testing::FakePlayerItemsModel> items = std::make_shared<app::testing::FakePlayerItemsModel>(50);
  QuestListView* tab = nullptr;

  explicit QuestLogFixture(bool withObjectsDatabase = true) {
    provider->QuestItem = app::NodeCacheLink("Prefabs/UI/QuestItem");
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance(app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterInstance(app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB"));
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterSingleton<app::ItemsDatabase>();
    if (withObjectsDatabase)
      container.RegisterInstance(
          app::DefinitionAsset::Load<world::InteractiveObjectsDB>("Definitions/InteractiveObjectsDB"));
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
  }

  // The container hands its singletons out unowned and goes before the world: the tab, which unsubscribes
  // from the quest log when destroyed, goes first.
  ~QuestLogFixture() {
    if (engine::Node* phone = phone_.Get()) engine::DestroyImmediate(phone);
  }

  // The packaged "Quests" node of the phone template, under a root of the phone's name so its paths hold.
  static std::shared_ptr<engine::Template> QuestsTabTemplate() {
    std::ifstream file(std::string(GLIMMER_SOURCE_DIR) + "/assets/Prefabs/UI/Mobile.template");
    const nlohmann::json phone = nlohmann::json::parse(file);
    nlohmann::json root = {{"name", "Mobile"}, {"components", {{{"type", "RectTransform"}}}}};
    for (const auto& child : phone["root"]["children"])
      if (child["name"] == "Quests") root["children"].push_back(child);
    return engine::Template::FromJson({{"root", root}}, "Mobile/Quests");
  }

  // The interface, then the tab (hidden, as the phone holds it), then the log emptied.
  void Start() {
    StartInterface();
    auto tabTemplate = QuestsTabTemplate();
    engine::Node* phone = tabTemplate ? engine::Instantiate(*tabTemplate) : nullptr;
    if (phone) phone_ = engine::Ref<engine::Node>::FromThis(phone);
    engine::Node* node = phone ? phone->Find("Quests") : nullptr;
    tab = node ? node->GetComponent<QuestListView>() : nullptr;
    log.Clear();
  }

  progress::QuestsModel& Quests() { return Get<progress::QuestsModel>(); }
  app::CurrencyModel& Wallet() { return Get<app::CurrencyModel>(); }
  void SetHard(std::int32_t hard) { save->state.CurrencyState.CurrencyHard = hard; }

  void AddCollect(const std::string& id, std::vector<std::pair<std::string, int>> needs, bool marked = false,
                  world::InteractiveObjectID giver = world::InteractiveObjectID::NPC_City_Guide) {
    const auto targets = progress::testing::CollectTargets(std::move(needs));
    Quests().AddNewCollectibleQuest(id, "SCRIPTABLE_TEXTDB_TEXT_UNLOCK_PARKGATE",
                                    "SCRIPTABLE_TEXTDB_TEXT_UNLOCK_PARKGATE_DONE", giver, targets, marked);
  }
  // A wait of that many seconds that started `ago` seconds before now.
  void AddWait(const std::string& id, std::int32_t seconds, std::int64_t ago, bool marked = false) {
    auto wait = std::make_shared<progress::CooldownParam>();
    wait->SecondsToUnlock = seconds;
    Quests().AddNewCooldownQuest(id, "t", "d", world::InteractiveObjectID::NPC_Tirelle, wait, marked);
    wait->TimeQuestStart = clock->CurrentTimeUtc().AddSeconds(-ago);
    Quests().questModelChanged.Raise();
  }

  // The entries under the tab's content, in order.
  std::vector<QuestView*> Entries() {
    std::vector<QuestView*> entries;
    if (!tab || !tab->_content.Get()) return entries;
    engine::Transform& content = *tab->_content.Get();
    for (int i = 0; i < content.GetChildCount(); ++i)
      entries.push_back(content.GetChild(i)->GetNode().GetComponent<QuestView>());
    return entries;
  }
  std::vector<std::string> EntryIds() {
    std::vector<std::string> ids;
    for (auto* entry : Entries()) ids.push_back(entry && entry->Quest() ? entry->Quest()->GetId() : "?");
    return ids;
  }
  QuestView& Entry(const std::string& id) {
    for (auto* entry : Entries())
      if (entry && entry->Quest() && entry->Quest()->GetId() == id) return *entry;
    throw std::runtime_error("no entry " + id);
  }
  std::string AlertMessage() {
    engine::Node* message = Find(std::string(kAlertWindow) + "/Message");
    return message && IsActive(kAlertWindow) ? message->GetComponent<engine::ui::Text>()->GetText() : "";
  }
  // The error and warning lines, without those of the collaborators these tests leave out.
  std::vector<std::string> Complaints() {
    std::vector<std::string> lines;
    for (auto level : {engine::LogLevel::Error, engine::LogLevel::Warning})
      for (const auto& message : log.Messages(level))
        if (!message.starts_with("Can't resolve type ")) lines.push_back(message);
    return lines;
  }

 private:
  engine::Ref<engine::Node> phone_;
};

}  // namespace ui::testing
