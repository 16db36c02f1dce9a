#pragma once

#include <memory>

#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/render_texture_manager.h"
#include "app/state/server_records.h"
#include "core/di/injectable.h"
#include "domain/attic/clothes_db.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/texture.h"
#include "progress/achievements/achievements_db.h"
#include "progress/ratings/avatars_db.h"
#include "progress/ratings/league_icons_db.h"
#include "progress/ratings/rating_profile_view.h"
#include "ui/gui_panel.h"

namespace progress {

// The profile window (RatingProfile) of a standings row, opened from the season window; its fader closes it.
// Container singleton; main thread only.
class RatingProfileMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<progress::AvatarsDb> AvatarsDb;
  std::shared_ptr<progress::LeagueIconsDb> LeagueIconsDb;
  std::shared_ptr<AchievementsDB> AchievementsDb;
  std::shared_ptr<attic::ClothesDB> ClothesDb;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  engine::Ref<app::RenderTextureManager> RenderTextureManager;

  RatingProfileMediator() = default;
  RatingProfileMediator(const RatingProfileMediator&) = delete;
  RatingProfileMediator& operator=(const RatingProfileMediator&) = delete;
  ~RatingProfileMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::RatingProfile; }
  void Show() override;
  // Also lets go of the rendered picture.
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  void Init(const app::UserRatingInfo& info, const engine::Ref<engine::ui::Texture>& avatarTexture);
  // The heroine in the row's costume and hat; none, with an error, when the catalogue lacks either.
  void ShowCharacter(const app::UserRatingInfo& info);

  RatingProfileView* View() const { return _view.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ListenToFader(bool subscribe);

  engine::Ref<RatingProfileView> _view;
  bool _listening = false;
};

}  // namespace progress
