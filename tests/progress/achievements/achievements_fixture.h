/*
 * Sets up the achievements window for tests, with fakes for the season and spell signals and a
 * builder for small chain definitions. AchievementsFixture registers its members in the container
 * in its constructor, and Start builds the interface afterwards. A test acts by raising a source's
 * signal, through Card, Spend or a fake's event, and reads the outcome from the save with Counter
 * and StageIndex or from the row with Progress, Bar and RewardButtonShown. Claim raises the
 * button's click itself, without looking at whether the button is shown.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/charge_tools_db.h"
#include "collecting/charge_tools_model.h"
#include "domain/collecting/i_spell_events.h"
#include "engine/assets.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/achievements/achievement_chain.h"
#include "progress/achievements/achievement_chain_view.h"
#include "progress/achievements/achievement_mediator.h"
#include "progress/default_location_upgrades_model.h"
#include "progress/default_unlocks_model.h"
#include "progress/i_season_reward_events.h"
#include "progress/i_seasons_manager.h"
#include "scenarios/season_quests_manager.h"
#include "tests/app/time/time_fixture.h"
#include "tests/progress/recording_reward_popup.h"
#include "tests/progress/reward/league_reward_fakes.h"
#include "ui/windows_fixture.h"
#include "world/character_control.h"

namespace progress::testing {

using Kind = AchievementsTypes;

// The season service as far as the achievements see it: the leagues the test lists and the reward signal.
struct SeasonsForAchievements final : ISeasonsManager, ISeasonRewardEvents {
  LeaguesAndEntitiesList leagues;
  engine::Event<std::optional<std::int32_t>> rewardReceived;

  void AddLeague(std::int32_t border) {
    app::League league;
    league.Name = "L" + std::to_string(border);
    league.Border = border;
    leagues.emplace_back(league, std::vector<app::Entity>{});
  }
  // The season counts as open though it has no length and no current season, so code that asks for
  // CurrentSeason gets null here.
  bool IsSeasonOpen() const override { return true; }
  core::TimeSpan GetSeasonDuration() const override { return {}; }
  const app::Season* CurrentSeason() const override { return nullptr; }
  const LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues; }
  // Hands out the same event object as the rewardReceived field, so a raise on the field reaches
  // whoever subscribed through the interface.
  engine::Event<std::optional<std::int32_t>>& RewardReceived() override { return rewardReceived; }
};

struct SpellsForAchievements final : collecting::ISpellEvents {
  engine::Event<collecting::SpellType> cast, cooled;
  engine::Event<collecting::SpellType>& OnSpellCast() override { return cast; }
  engine::Event<collecting::SpellType>& OnSpellCooldown() override { return cooled; }
};

// A definition with stages of these sizes, each paying 10 times its position (10, 20, ...).
inline AchievementChainInfoScriptable Definition(Kind kind, bool reset, std::initializer_list<std::int32_t> steps) {
  AchievementChainInfoScriptable info;
  info.Type = kind;
  // The text key needs the kind's name in capitals: a kind named UseMagic gives
  // SCRIPTABLE_TEXTDB_TEXT_ACHIEVEMENT_USEMAGIC.
  std::string name = core::EnumToString(kind);
  // The parameter is unsigned char because std::toupper is undefined for negative values other
  // than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  info.task = "SCRIPTABLE_TEXTDB_TEXT_ACHIEVEMENT_" + name;
  info.resetForEveryStage = reset;
  std::int32_t award = 0;
  // The award is raised before it is stored, so steps {1, 3} give the stages (1, 10) and (3, 20).
  // No steps give a definition without stages.
  for (std::int32_t size : steps) info.stages.push_back({size, award += 10});
  info._achievementIcon = "achievement_photo";
  return info;
}

// The achievements window over the packaged templates, sprites, texts and catalogue, with every deed source
// as a real model or a fake the test raises. The definitions are the test's own unless it loads the packaged
// ones. Start builds the interface; the achievements button is then switched on unless asked otherwise.
struct AchievementsFixture : ui::testing::WindowsFixture {
  static constexpr const char* kWindow = "NewGuiRoot(Clone)/Achievement/Achievement";

  // Empty at first. The constructor registers this pointer, so a test should change the object
  // behind it and not put another object in its place.
  std::shared_ptr<AchievementsDB> definitions = std::make_shared<AchievementsDB>();
  std::shared_ptr<RecordingRewardPopup> popup = std::make_shared<RecordingRewardPopup>();
  std::shared_ptr<world::CharacterControl> character = std::make_shared<world::CharacterControl>();
  std::shared_ptr<DefaultLocationUpgradesModel> upgrades = std::make_shared<DefaultLocationUpgradesModel>();
  std::shared_ptr<DefaultUnlocksModel> unlocks = std::make_shared<DefaultUnlocksModel>();
  std::shared_ptr<scenarios::SeasonQuestsManager> seasonQuests = std::make_shared<scenarios::SeasonQuestsManager>();
  std::shared_ptr<RecordingWardrobe> wardrobe = std::make_shared<RecordingWardrobe>();
  std::shared_ptr<RecordingAtticStorage> attic = std::make_shared<RecordingAtticStorage>();
  // Member initialisers run after the base fixture's constructor and in the order written, so this
  // load happens before the constructor body that hands the catalogue to chargeTools.
  std::shared_ptr<collecting::ChargeToolsDb> chargeDb = collecting::ChargeToolsDb::Load("Definitions/ChargeToolsDB");
  std::shared_ptr<collecting::ChargeToolsModel> chargeTools = std::make_shared<collecting::ChargeToolsModel>();
  std::shared_ptr<app::PlayerItemsModel> items = std::make_shared<app::PlayerItemsModel>();
  std::shared_ptr<SeasonsForAchievements> seasons = std::make_shared<SeasonsForAchievements>();
  std::shared_ptr<SpellsForAchievements> spells = std::make_shared<SpellsForAchievements>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));

  // Without the neighbours the spells and the season rewards are sources not built yet.
  explicit AchievementsFixture(bool withTemplates = true, bool withNeighbours = true) {
    // Without templates the two provider links stay as the base fixture left them, which lets a
    // test run the window without its prefabs.
    if (withTemplates) {
      provider->Achievement = app::NodeCacheLink("Prefabs/UI/Achievement");
      provider->AchievementHolder = app::NodeCacheLink("Prefabs/UI/AchievementHolder");
    }
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance(app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterInstance<IRewardPopup>(popup);
    container.RegisterInstance(character);
    container.RegisterInstance<ILocationUpgradesModel>(upgrades);
    container.RegisterInstance<IUnlocksModel>(unlocks);
    container.RegisterInstance(seasonQuests);
    container.RegisterInstance<attic::IClothesSwitcherModel>(wardrobe);
    container.RegisterInstance<attic::IAtticMediator>(attic);
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    // This model is built by hand and not by the container, so its dependencies are set here, and
    // before OnInjected, which would otherwise run without them.
    chargeTools->SaveController = save;
    chargeTools->ChargeToolsDb = chargeDb;
    chargeTools->OnInjected();
    container.RegisterInstance(chargeDb);
    container.RegisterInstance(chargeTools);
    items->SaveController = save;
    items->OnInjected();
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance<ISeasonsManager>(seasons);
    // The season service itself is registered in both cases; what goes missing is its reward
    // signal and the spell events.
    if (withNeighbours) {
      container.RegisterInstance<ISeasonRewardEvents>(seasons);
      container.RegisterInstance<collecting::ISpellEvents>(spells);
    }
    container.RegisterInstance(definitions);
    ui::RegisterPanel<AchievementMediator, IAchievementMediator>(container, ui::GuiPanelID::Achievement);
  }

  void Start(bool achievementsOn = true) {
    StartInterface();
    if (achievementsOn) Controls().SetGuiControlState(ui::GuiControlID::AchievementsMobileButton, true);
  }

  AchievementMediator& Mediator() { return Get<AchievementMediator>(); }
  ui::GuiControlsManager& Controls() { return Get<ui::GuiControlsManager>(); }
  app::GameState& State() { return *save->GetGameState(); }
  bool Notice() { return Controls().GetGuiControlState(ui::GuiControlID::AchievementNotificationButton); }

  // The kind's counter; none when it has no entry.
  std::optional<std::int32_t> Counter(Kind kind) {
    // A counter of zero and a missing counter are different results: the first gives 0, the second
    // nullopt.
    auto found = State().AchievementTotalCollected.find(kind);
    if (found == State().AchievementTotalCollected.end()) return std::nullopt;
    return found->second;
  }
  std::int32_t StageIndex(Kind kind) {
    auto found = State().AchievementCurrentStages.find(kind);
    return found == State().AchievementCurrentStages.end() ? 0 : found->second;
  }
  // Null when the mediator has no chain for the kind. Row and the helpers on top of it dereference
  // the result, so they need a kind that has one.
  AchievementChain* Chain(Kind kind) {
    auto found = Mediator().Chains().find(kind);
    return found == Mediator().Chains().end() ? nullptr : found->second.Get();
  }
  AchievementChainView& Row(Kind kind) { return *Chain(kind)->GetNode().GetComponent<AchievementChainView>(); }
  std::string Progress(Kind kind) { return Row(kind).progressText->GetText(); }
  float Bar(Kind kind) { return Row(kind).progressBar->GetValue(); }
  bool RewardButtonShown(Kind kind) { return Row(kind).rewardButton->GetNode().ActiveSelf(); }
  // Taps the row's reward button.
  void Claim(Kind kind) { Row(kind).rewardButton->onClick.Raise(); }
  void Card(collecting::CollectableType type, std::int32_t stars) {
    character->CollectedCardSucccess.Raise(type, "group", stars);
  }
  // Gains the amount first so that the balance covers the spend; spending 50 leaves the balance
  // where it was.
  void Spend(app::CurrencyType type, std::int32_t amount) {
    Get<app::CurrencyModel>().GainCurrency(amount, type);
    Get<app::CurrencyModel>().SpendCurrency(amount, type);
  }
};

}  // namespace progress::testing
