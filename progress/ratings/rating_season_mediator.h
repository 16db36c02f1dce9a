#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/state/server_records.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/texture.h"
#include "progress/i_seasons_manager.h"
#include "progress/ratings/avatars_db.h"
#include "progress/ratings/league_icons_db.h"
#include "progress/ratings/rating_profile_mediator.h"
#include "progress/ratings/rating_season_view.h"
#include "progress/ratings_manager.h"
#include "ui/gui_panel.h"

namespace progress {

// The season window (RatingSeason), opened by the HUD's season button: the season's pages and the standings,
// whose rows open the profile window. Offline the standings tab shows its no-standings page at once.
// Container singleton; main thread only.
class RatingSeasonMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  using Rows = progress::RatingsManager::Rows;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<ISeasonsManager> SeasonsManager;
  std::shared_ptr<progress::RatingsManager> RatingsManager;
  std::shared_ptr<progress::RatingProfileMediator> RatingProfileMediator;
  std::shared_ptr<progress::AvatarsDb> AvatarsDb;
  std::shared_ptr<progress::LeagueIconsDb> LeagueIconsDb;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;

  RatingSeasonMediator() = default;
  RatingSeasonMediator(const RatingSeasonMediator&) = delete;
  RatingSeasonMediator& operator=(const RatingSeasonMediator&) = delete;
  ~RatingSeasonMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::RatingSeason; }
  void Show() override;
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  // Each call sends one request; the reply handlers are held once however often it is called.
  void OnStandingsRequested();
  void OnStandingsRecieved(Rows standingsData);
  void OnCollectedCountReceived(std::int64_t collectedCount);
  // A tap on a row that holds no standing does nothing.
  void OnStandingsClicked(int index, engine::Ref<engine::ui::Texture> texture);
  // A heroine's number in GirlName becomes her name there and in DisplayName; other texts stay.
  static void PostprocessData(Rows& standingsData);

  RatingSeasonView* View() const { return _view.Get(); }
  const Rows& StandingsData() const { return _standingsData; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ListenToView(bool subscribe);
  void ListenToReplies(bool subscribe);

  engine::Ref<RatingSeasonView> _view;
  Rows _standingsData;
  bool _listeningToView = false;
  bool _listeningToReplies = false;
};

}  // namespace progress
