/*
 * Declares the season window's view, which its mediator drives: events go out through the three
 * public members, and data comes back through the table methods. The view holds no standings
 * itself, only widget references and two subscription flags.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "progress/ratings/rating_table.h"

namespace progress {

// The season window: two tabs, the season information and the standings, each following its toggle.
class RatingSeasonView : public engine::Behaviour {
 public:
  engine::Event<> CloseButtonClicked;
  // Raised each time the standings tab is switched on, so one visit to the window can raise it
  // repeatedly.
  engine::Event<> StandingsRequested;
  // Carries the row's index and the texture the row shows at that moment, which the profile window
  // then reuses as its avatar.
  engine::Event<int, engine::Ref<engine::ui::Texture>> StandingsClicked;

  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _backButton;
  engine::Ref<engine::ui::Toggle> _seasonInfoToggle;
  engine::Ref<engine::ui::Toggle> _standingsInfoToggle;
  engine::Ref<engine::Node> _seasonInfo;
  // Both the page that the toggle switches and the target of the table methods below.
  engine::Ref<RatingTable> _standingsInfo;

  // Call this before the first UpdateRatingTable; rows without databases leave their avatar and
  // league icon unchanged.
  void InitRatingTable(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
                       std::shared_ptr<app::AtlasHolder> atlases);
  void UpdateRatingTable(const RatingTable::Rows& ratingInfos);
  // A negative count blanks the message.
  void NotifyNotEnoughCollectedCount(std::int64_t collectedCount, std::int64_t entryLimit);
  void ShowNoStandings();
  void SeasonInfoToggled(bool isOn);
  // Switching the standings on asks for them.
  void StandingsInfoToggled(bool isOn);
  void UpdateRatingRecordWithUserName(int index, const std::string& userName);
  void UpdateRatingRecordWithAvatar(int index, const engine::Ref<engine::ui::Texture>& texture);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Wire(bool subscribe);
  void RelayTable(bool subscribe);
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnRowClicked(int index, engine::Ref<engine::ui::Texture> texture) { StandingsClicked.Raise(index, texture); }

  // Separate from the relay flag because the two sets of handlers have different lifetimes.
  bool _wired = false;
  bool _relaying = false;
};

}  // namespace progress
