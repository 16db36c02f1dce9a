#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/daily_quest_db.h"
#include "app/definitions/definition_asset.h"
#include "app/fake_player_items_model.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/currency_model.h"
#include "app/items/items_database.h"
#include "app/packaged_catalogue.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "engine/audio/sound_manager.h"
#include "engine/render/camera.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/in_app_settings.h"
#include "progress/daily_quest_model.h"
#include "progress/quests_model.h"
#include "shops/fake_trade_events.h"
#include "ui/phone/messages/messages_tab_fixture.h"
#include "ui/phone/mobile_notifications.h"

namespace ui::testing {

// The HUD's phone button as the packaged HUD template has it (its panel alone, under bare "HUD" and "Parts"
// nodes so the template's paths hold), with the messages tab of the phone template beside it, over the real
// messages, quest log and daily quest models, the real purchases, the switches with the messages button on,
// the packaged sound groups in a recording sound manager and a main camera. The hard chest is opened, so the
// daily badge has nothing to show until a test gives it something.
struct BadgesFixture : MessagesTabFixture {
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2025, 2, 3, 10));
  std::shared_ptr<app::testing::FakePlayerItemsModel> items = std::make_shared<app::testing::FakePlayerItemsModel>(50);
  std::shared_ptr<online::InAppPurchases> purchases = std::make_shared<online::InAppPurchases>();
  engine::SoundManager* sounds = nullptr;
  engine::Camera* camera = nullptr;

  BadgesFixture() {
    purchases->InAppSettings = app::DefinitionAsset::Load<online::InAppSettings>(online::InAppSettings::kAsset);
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance(app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB"));
    container.RegisterInstance(app::DefinitionAsset::Load<app::DailyQuestDB>("Definitions/DailyQuestDB"));
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterInstance<online::IInAppPurchases>(purchases);
    container.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
    container.RegisterSingleton<progress::DailyQuestModel>();
    // What the daily model counts from: nothing is caught or bought here.
    container.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    container.RegisterInstance(app::testing::PackagedCatalogue());
    container.RegisterSingleton<app::ItemsDatabase>();
    container.RegisterInstance<shops::ITradeModel>(std::make_shared<shops::testing::FakeTradeEvents>());
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    camera = world.CreateNode("Main Camera")->AddComponent<engine::Camera>();
    sounds = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    sounds->LoadConfiguration("Audio/SoundGroups");
    save->state.RewardBox.HardState = app::DailyQuestRewardHardBoxState::Opened;
    Get<GuiControlsManager>().SetGuiControlState(GuiControlID::MessagesButton, true);
  }
  // The badges let go of the models before the container that owns them does.
  ~BadgesFixture() {
    if (engine::Node* hud = hud_.Get()) engine::DestroyImmediate(hud);
  }

  // The phone button's node of the packaged HUD template.
  static nlohmann::json& ButtonNode(nlohmann::json& document) {
    for (auto& parts : document["root"]["children"])
      if (parts["name"] == "Parts")
        for (auto& panel : parts["children"])
          if (panel["name"] == "MobilePanel")
            for (auto& button : panel["children"])
              if (button["name"] == "MobileButton") return button;
    throw std::runtime_error("the HUD template has no phone button");
  }
  // The badge component's entry on that node.
  static nlohmann::json& BadgesEntry(nlohmann::json& button) {
    for (auto& component : button["components"])
      if (component["type"] == "MobileNotificationsNew" || component["type"] == "MobileNotifications")
        return component;
    throw std::runtime_error("the phone button carries no badges");
  }

  // A copy of the phone button, built up by the container; `edit` may change its node first.
  MobileNotificationsBase* Build(const std::function<void(nlohmann::json& button)>& edit = {}) {
    std::ifstream file(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Prefabs/UI/HUD.template");
    nlohmann::json document = nlohmann::json::parse(file);
    nlohmann::json button = ButtonNode(document);
    if (edit) edit(button);
    const nlohmann::json rect = nlohmann::json::array({{{"type", "RectTransform"}}});
    nlohmann::json panel = {{"name", "MobilePanel"}, {"components", rect}, {"children", {button}}};
    nlohmann::json parts = {{"name", "Parts"}, {"components", rect}, {"children", {panel}}};
    nlohmann::json root = {{"name", "HUD"}, {"components", rect}, {"children", {parts}}};
    hudTemplate_ = engine::Template::FromJson({{"root", root}}, "HUD phone button");
    engine::Node* copy = hudTemplate_ ? engine::Instantiate(*hudTemplate_) : nullptr;
    if (!copy) return nullptr;
    hud_ = engine::Ref<engine::Node>::FromThis(copy);
    button_ = copy->Find("Parts/MobilePanel/MobileButton");
    badges_ = button_ ? button_->GetComponent<MobileNotificationsBase>() : nullptr;
    return badges_;
  }

  engine::Node& Button() { return *button_; }
  MobileNotificationsBase& Badges() { return *badges_; }
  float Height() { return Button().GetTransform().GetLocalPosition().y; }
  bool Up(const char* badge) { return button_->Find(badge)->ActiveSelf(); }

  progress::QuestsModel& Quests() { return Get<progress::QuestsModel>(); }
  progress::DailyQuestModel& Daily() { return Get<progress::DailyQuestModel>(); }
  void AddQuest(const std::string& id) {
    Quests().AddNewTextQuest(id, "title", "description", world::InteractiveObjectID{}, false);
  }

  // How often the sound was played since the start, and whether every play followed the main camera.
  std::size_t Plays(const char* group) {
    std::size_t count = 0;
    for (const engine::SoundEvent& event : sounds->GetEvents())
      count += event.kind == engine::SoundEventKind::Play && event.name == group ? 1 : 0;
    return count;
  }
  bool AllAtCamera() {
    for (const engine::SoundEvent& event : sounds->GetEvents())
      if (event.kind == engine::SoundEventKind::Play &&
          (!event.is3D || event.transformId != camera->GetNode().GetTransform().GetInstanceID()))
        return false;
    return true;
  }

  // The button's height at the end of each frame over that much game time.
  std::vector<float> Heights(float seconds, float frame = kFrame) {
    std::vector<float> heights;
    const float end = engine.GetTime().time + seconds;
    while (engine.GetTime().time + 1e-4f < end) {
      engine.Step(frame);
      heights.push_back(Height());
    }
    return heights;
  }
  // The number of bounces in a run of heights that starts at rest: each time the button rises past half
  // the bounce (a new bounce may start before the last one has quite come down).
  static int Bounces(const std::vector<float>& heights, float rest) {
    const float half = rest + MobileNotificationsBase::kBounceHeight / 2;
    int bounces = 0;
    bool low = true;
    for (float y : heights) {
      if (low && y > half) ++bounces;
      low = y <= half;
    }
    return bounces;
  }

 private:
  std::shared_ptr<engine::Template> hudTemplate_;
  engine::Ref<engine::Node> hud_;
  engine::Node* button_ = nullptr;
  MobileNotificationsBase* badges_ = nullptr;
};

}  // namespace ui::testing
