/*
 * Runs the two tabs of the season window and relays its events outward. A toggle change shows or
 * hides its page, and switching the standings on also raises the request that the owner answers
 * through the table methods at the end. Button and toggle handlers live from creation to
 * destruction, while row clicks are relayed only while the window is enabled. Both sets are
 * guarded by flags, so repeated calls neither double nor lose a handler.
 */
#include "progress/ratings/rating_season_view.h"

#include <utility>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/transform.h"

namespace progress {

void RatingSeasonView::DeclareFields(engine::FieldSink& f) {
  f("_closeButton", _closeButton);
  f("_backButton", _backButton);
  f("_seasonInfoToggle", _seasonInfoToggle);
  f("_standingsInfoToggle", _standingsInfoToggle);
  f("_seasonInfo", _seasonInfo);
  f("_standingsInfo", _standingsInfo);
  engine::Behaviour::DeclareFields(f);
}

// The two tabs are one group when their parent carries one, so switching one on switches the other off.
void RatingSeasonView::OnCreate() {
  engine::Behaviour::OnCreate();
  for (const auto& tab : {_seasonInfoToggle, _standingsInfoToggle}) {
    engine::ui::Toggle* toggle = tab.Get();
    engine::Transform* parent = toggle ? toggle->GetNode().GetTransform().GetParent() : nullptr;
    // Each tab looks at its own parent; a tab with no parent, or whose parent has no group, stays
    // independent.
    if (auto* group = parent ? parent->GetNode().GetComponent<engine::ui::ToggleGroup>() : nullptr) toggle->SetGroup(group);
  }
  // Comes after the grouping, so a value change caused by joining a group does not reach the
  // handlers.
  Wire(true);
}

void RatingSeasonView::OnDestroy() {
  // Usually OnDisable has done this already; the flag then turns the call into a no-op.
  RelayTable(false);
  Wire(false);
}

void RatingSeasonView::Wire(bool subscribe) {
  if (_wired == subscribe) return;
  _wired = subscribe;
  // One object serves both directions, so the handlers added and the handlers removed come from
  // the same list below.
  const engine::EventWiring wire(subscribe);
  using V = RatingSeasonView;
  // Closing and going back are the same action here: both end in CloseButtonClicked.
  for (const auto& button : {_closeButton, _backButton})
    if (auto* b = button.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnClose));
  if (auto* toggle = _seasonInfoToggle.Get()) wire(toggle->onValueChanged, engine::MakeDelegate(this, &V::SeasonInfoToggled));
  if (auto* toggle = _standingsInfoToggle.Get())
    wire(toggle->onValueChanged, engine::MakeDelegate(this, &V::StandingsInfoToggled));
}

void RatingSeasonView::RelayTable(bool subscribe) {
  if (_relaying == subscribe) return;
  _relaying = subscribe;
  RatingTable* table = _standingsInfo.Get();
  if (!table) return;
  if (subscribe)
    table->StandingsClicked.Subscribe(engine::MakeDelegate(this, &RatingSeasonView::OnRowClicked));
  else
    table->StandingsClicked.Unsubscribe(engine::MakeDelegate(this, &RatingSeasonView::OnRowClicked));
}

// The window opens on its season tab; toggles set from code raise their events, so the tabs follow.
void RatingSeasonView::OnEnable() {
  if (auto* toggle = _seasonInfoToggle.Get()) toggle->SetIsOn(true);
  // Matters when the tabs share no group: switching the first on would then leave the standings on
  // from the last visit. Switching off sends no request.
  if (auto* toggle = _standingsInfoToggle.Get()) toggle->SetIsOn(false);
  RelayTable(true);
}

void RatingSeasonView::OnDisable() { RelayTable(false); }

void RatingSeasonView::SeasonInfoToggled(bool isOn) {
  if (engine::Node* info = _seasonInfo.Get()) info->SetActive(isOn);
}

void RatingSeasonView::StandingsInfoToggled(bool isOn) {
  if (RatingTable* table = _standingsInfo.Get()) table->GetNode().SetActive(isOn);
  // The page is activated before the request goes out. The table clears itself when enabled, so in
  // the opposite order an immediate "no standings" answer would be wiped by that clearing.
  if (isOn) StandingsRequested.Raise();
}

void RatingSeasonView::InitRatingTable(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
                                       std::shared_ptr<app::AtlasHolder> atlases) {
  // The pointers are moved because this view keeps no copy; the table hands them on to its rows.
  if (RatingTable* table = _standingsInfo.Get()) table->Init(std::move(avatarsDb), std::move(leagueIconsDb), std::move(atlases));
}

void RatingSeasonView::UpdateRatingTable(const RatingTable::Rows& ratingInfos) {
  if (RatingTable* table = _standingsInfo.Get()) table->UpdateRatingInfos(ratingInfos);
}

void RatingSeasonView::NotifyNotEnoughCollectedCount(std::int64_t collectedCount, std::int64_t entryLimit) {
  if (RatingTable* table = _standingsInfo.Get()) table->NotifyWithCollectedCount(collectedCount, entryLimit);
}

void RatingSeasonView::ShowNoStandings() {
  if (RatingTable* table = _standingsInfo.Get()) table->ShowNoStandings();
}

void RatingSeasonView::UpdateRatingRecordWithUserName(int index, const std::string& userName) {
  // The index is passed on unchecked because the table tests its range.
  if (RatingTable* table = _standingsInfo.Get()) table->UpdateUserNameByIndex(index, userName);
}

void RatingSeasonView::UpdateRatingRecordWithAvatar(int index, const engine::Ref<engine::ui::Texture>& texture) {
  if (RatingTable* table = _standingsInfo.Get()) table->UpdateAvatarByIndex(index, texture);
}

}  // namespace progress
