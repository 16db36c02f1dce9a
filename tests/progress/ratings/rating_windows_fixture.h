/*
 * Builds the set-up shared by tests of the season window and the rating profile: packaged
 * definitions and the real ratings service, with the season and the server replies under the
 * test's control. The constructor puts the scene nodes and services in place and registers both
 * panels. A test then sets `seasons`, scripts replies if it needs them, starts the interface and
 * opens the window. The helpers that change what is shown also run a frame, so the views can be
 * read right after them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/project_settings_db.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/render_texture_manager.h"
#include "app/state/season_records.h"
#include "core/date_time.h"
#include "domain/attic/clothes_db.h"
#include "engine/assets.h"
#include "engine/ui/text.h"
#include "online/tasks/reply_values.h"
#include "progress/achievements/achievements_db.h"
#include "progress/i_seasons_manager.h"
#include "progress/ratings/avatars_db.h"
#include "progress/ratings/league_icons_db.h"
#include "progress/ratings/rating_profile_mediator.h"
#include "progress/ratings/rating_season_mediator.h"
#include "progress/ratings_manager.h"
#include "progress/scene_components.h"
#include "tests/app/packaged_settings.h"
#include "tests/progress/fake_task_manager.h"
#include "tests/progress/season_fixture.h"
#include "ui/windows_fixture.h"

namespace progress::testing {

// The season as the windows read it, set by the test: none, a known one open or closed, and its leagues.
struct SeasonsForWindows final : ISeasonsManager {
  // No value means that the season is unknown, which differs from a known season that is closed.
  std::optional<app::Season> season;
  bool open = false;
  core::DateTime nextStart = core::DateTime::MaxValue();
  LeaguesAndEntitiesList leagues;

  // `open` counts only together with a season; set alone, it still reads as closed.
  bool IsSeasonOpen() const override { return season && open; }
  core::TimeSpan GetSeasonDuration() const override { return {}; }
  // Points into the optional, so the pointer is good only until the season is reset or replaced.
  const app::Season* CurrentSeason() const override { return season ? &*season : nullptr; }
  const LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues; }
  core::DateTime NextStart() const override { return nextStart; }

  // The fixture season (Friday 18:00 to Sunday 20:00, entry limit 20) with its three leagues.
  void Fixture() {
    // One package serves both reads: its data is swapped from the season to the leagues in
    // between. `open` and `nextStart` are not touched, so the test sets them itself.
    app::Package reply;
    reply.Data = ReplyFixture("season.json", "SeasonData");
    season = online::ReplyRecord<app::Season>(reply, 0);
    reply.Data = ReplyFixture("season.json", "LeaguesData");
    // Lets a test call this again, as for several cases in a loop, and still get three leagues.
    leagues.clear();
    // The league records are read from index 1, not 0, and each league gets an empty list of
    // entities.
    for (std::size_t i = 1; i <= 3; ++i) leagues.emplace_back(*online::ReplyRecord<app::League>(reply, i), std::vector<app::Entity>{});
  }
};

// The season window and the profile over their packaged templates, icons, avatars and texts, the real
// standings service on the fake server client (connected), and a one-costume wardrobe.
struct RatingWindowsFixture : ui::testing::WindowsFixture {
  static constexpr const char* kSeason = "NewGuiRoot(Clone)/RatingSeason/RatingSeason";
  static constexpr const char* kWindow = "NewGuiRoot(Clone)/RatingSeason/RatingSeason/Window";
  static constexpr const char* kProfile = "NewGuiRoot(Clone)/RatingProfile/RatingProfile";

  std::shared_ptr<SeasonsForWindows> seasons = std::make_shared<SeasonsForWindows>();
  std::shared_ptr<AvatarsDb> avatars = app::DefinitionAsset::Load<AvatarsDb>("Definitions/AvatarsDB");
  std::shared_ptr<LeagueIconsDb> icons = app::DefinitionAsset::Load<LeagueIconsDb>("Definitions/LeagueIconsDB");
  std::shared_ptr<app::AtlasHolder> atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
  std::shared_ptr<AchievementsDB> achievements = app::DefinitionAsset::Load<AchievementsDB>("Definitions/AchievementsDB");
  std::shared_ptr<attic::ClothesDB> clothes = std::make_shared<attic::ClothesDB>();
  std::shared_ptr<app::ProjectSettingsDB> settings = app::testing::PackagedSettings();
  // Not owned here: it points at the component added to the "TaskManager" node in the constructor.
  FakeTaskManager* tasks = nullptr;

  RatingWindowsFixture() {
    RegisterSceneComponents();
    provider->RatingSeason = app::NodeCacheLink("Prefabs/UI/RatingSeason");
    provider->RatingProfile = app::NodeCacheLink("Prefabs/UI/RatingProfile");
    provider->LeagueInfo = app::NodeCacheLink("Prefabs/UI/LeagueInfo");
    // The node's name has to match the path registered with the container below, which is how the
    // service is tied to this component.
    tasks = world.CreateNode("TaskManager")->AddComponent<FakeTaskManager>();
    tasks->SetConnected(true);
    container.RegisterSceneObject<online::ITaskManager>("TaskManager");
    // The node hangs under "NonGuiRoot", so the two names together give the path registered below.
    engine::Node* pictures = world.CreateNode("CharTextureMonitor", world.CreateNode("NonGuiRoot"));
    pictures->AddComponent<app::RenderTextureManager>();
    container.RegisterSceneObject<app::RenderTextureManager>("NonGuiRoot/CharTextureMonitor");
    container.RegisterInstance(settings);
    container.RegisterInstance<ISeasonsManager>(seasons);
    container.RegisterInstance(avatars);
    container.RegisterInstance(icons);
    container.RegisterInstance(atlases);
    container.RegisterInstance(achievements);
    container.RegisterInstance(clothes);
    container.RegisterSingleton<RatingsManager>();
    ui::RegisterPanel<RatingProfileMediator>(container, ui::GuiPanelID::RatingProfile);
    ui::RegisterPanel<RatingSeasonMediator>(container, ui::GuiPanelID::RatingSeason);
  }

  RatingSeasonMediator& Season() { return Get<RatingSeasonMediator>(); }
  RatingSeasonView& SeasonView() { return *Season().View(); }
  RatingTable& Table() { return *SeasonView()._standingsInfo; }
  RatingProfileView& ProfileView() { return *Get<RatingProfileMediator>().View(); }

  // The window opened on its season tab.
  void Open() {
    // The frame after Show lets the window settle before a test reads it.
    Root().Show(ui::GuiPanelID::RatingSeason);
    Frame();
  }
  // Switches to the standings tab (its reply, when scripted, comes with the next frame) or back to the
  // season tab.
  void Standings(bool on) {
    (on ? SeasonView()._standingsInfoToggle : SeasonView()._seasonInfoToggle)->SetIsOn(true);
    Frame();
  }
  // Earlier scripts are dropped first, so the standings request gets this fixture and not one left
  // over from a previous call. It has to run before the switch to the standings tab that asks for
  // them.
  void ScriptStandings(const char* fixture) {
    tasks->ClearScripts();
    tasks->Script(app::PackageType::StandingsData, ReplyFixture("standings.json", fixture));
  }
  std::string TextAt(const std::string& path) {
    engine::Node* node = Find(path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  int StandingsPage() { return Table()._blockerSelector->GetActiveIndex(); }
};

}  // namespace progress::testing
