#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "app/state/server_records.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "progress/ratings/avatars_db.h"
#include "progress/ratings/league_icons_db.h"
#include "toolkit/ui/active_selector.h"

namespace progress {

// The longest name or text of a standings row shown, in characters; the rest of a server's text is cut.
inline constexpr std::size_t kRatingDisplayLength = 256;

// One standings row: avatar, league icon, points, rank and heroine. A tap raises its index with the avatar.
class RatingInfoView : public engine::Behaviour {
 public:
  engine::Event<int, engine::Ref<engine::ui::Texture>> StandingsClicked;

  engine::Ref<engine::ui::Text> _userId;
  engine::Ref<engine::ui::Text> _score;
  engine::Ref<engine::ui::Text> _rank;
  engine::Ref<engine::ui::Image> _leagueIcon;
  engine::Ref<engine::ui::RawImage> _avatar;
  engine::Ref<engine::ui::Button> _button;
  int _index = 0;

  void Init(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
            std::shared_ptr<app::AtlasHolder> atlases);
  void Init(const app::UserRatingInfo& ratingInfo, int index);
  // Empty texts, the default league icon and avatar.
  void Clear();
  void UpdateUserName(const std::string& newDisplayName);
  void UpdateAvatar(const engine::Ref<engine::ui::Texture>& texture);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnButton();
  void ShowLeagueIcon(const std::string& league);
  void ShowAvatar(std::shared_ptr<engine::ui::Texture> avatar);

  std::shared_ptr<AvatarsDb> _avatarsDb;
  std::shared_ptr<LeagueIconsDb> _leagueIconsDb;
  std::shared_ptr<app::AtlasHolder> _atlases;
  bool _listening = false;
};

// The standings: a fixed set of rows over a selector whose child 0 is the table, child 1 the collect-more page
// and child 2 the no-standings page.
class RatingTable : public engine::Behaviour {
 public:
  static constexpr const char* COLLECT_MORE_MESSAGE =
      "You have to collect {0} more entities to get into the standings";

  using Rows = std::vector<std::optional<app::UserRatingInfo>>;

  engine::Event<int, engine::Ref<engine::ui::Texture>> StandingsClicked;

  std::vector<engine::Ref<RatingInfoView>> _ratingInfos;
  engine::Ref<toolkit::ActiveSelector> _blockerSelector;
  engine::Ref<engine::ui::Text> _collectMoreText;

  void Init(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
            std::shared_ptr<app::AtlasHolder> atlases);
  // Rows beyond the row views are not shown; an empty list shows the no-standings page.
  void UpdateRatingInfos(const Rows& ratingInfos);
  // The entry limit minus the count, also when negative; an empty text for a negative count.
  void NotifyWithCollectedCount(std::int64_t collectedCount, std::int64_t entrylimit);
  void ShowNoStandings();
  void UpdateUserNameByIndex(int index, const std::string& userName);
  void UpdateAvatarByIndex(int index, const engine::Ref<engine::ui::Texture>& texture);
  bool IsIndexValid(int index) const { return index >= 0 && index < static_cast<int>(_ratingInfos.size()); }
  void Clear();

  static constexpr int TablePage = 0;
  static constexpr int CollectMorePage = 1;
  static constexpr int NoStandingsPage = 2;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Relay(bool subscribe);
  void OnRowClicked(int index, engine::Ref<engine::ui::Texture> texture) { StandingsClicked.Raise(index, texture); }
  void Select(int page);

  bool _relaying = false;
};

}  // namespace progress
