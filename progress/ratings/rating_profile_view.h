#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "app/scenes/atlas_holder.h"
#include "app/state/server_records.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "progress/achievements/achievements_db.h"
#include "progress/ratings/avatars_db.h"
#include "progress/ratings/league_icons_db.h"

namespace progress {

// The profile of one standings row: names, costume, league, rank, points, a few of her achievements and a
// rendered picture of her in the row's costume and hat.
class RatingProfileView : public engine::Behaviour {
 public:
  engine::Event<> FaderButtonClicked;

  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::RawImage> _avatar;
  engine::Ref<engine::ui::Text> _displayName;
  engine::Ref<engine::ui::Text> _girlName;
  engine::Ref<engine::ui::Text> _costumeName;
  engine::Ref<engine::ui::Image> _leagueIcon;
  engine::Ref<engine::ui::Text> _rank;
  engine::Ref<engine::ui::Text> _ratingPoints;
  std::vector<engine::Ref<engine::ui::Image>> _achievementIcons;
  engine::Ref<engine::ui::RectTransform> _charTexturePlace;
  engine::Ref<engine::ui::RawImage> _charImage;

  void Init(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
            std::shared_ptr<AchievementsDB> achievementsDb, std::shared_ptr<app::AtlasHolder> atlases);
  // Achievement keys that name no achievement are skipped; the first ones that fit the icon places shown.
  void Init(const app::UserRatingInfo& ratingInfo, const engine::Ref<engine::ui::Texture>& avatarTexture);
  // The default avatar and league icon, empty texts, every achievement icon hidden.
  void Clear();
  glm::vec2 GetCharWindowSize() const;
  void ShowCharacter(const engine::Ref<engine::ui::Texture>& renderTexture);
  void HideCharacter();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnFader() { FaderButtonClicked.Raise(); }

  std::shared_ptr<AvatarsDb> _avatarsDb;
  std::shared_ptr<LeagueIconsDb> _leagueIconsDb;
  std::shared_ptr<AchievementsDB> _achievementsDb;
  std::shared_ptr<app::AtlasHolder> _atlases;
  bool _wired = false;
};

}  // namespace progress
