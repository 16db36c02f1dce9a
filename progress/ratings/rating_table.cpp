/*
 * Shows standings in a fixed set of row views and switches between three pages: the table, a
 * "collect more" message and "no standings". The table gives its databases to the rows once, then
 * fills row i from record i. A click travels the other way, from a row's button through the table
 * to whoever listens, carrying that same index. Clearing also selects the table page, so any
 * method that wants another page selects it afterwards.
 */
#include "progress/ratings/rating_table.h"

#include <utility>

#include "collecting/atlas_sprite.h"
#include "core/display_text.h"
#include "core/text.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"

namespace progress {

void RatingInfoView::DeclareFields(engine::FieldSink& f) {
  f("_userId", _userId);
  f("_score", _score);
  f("_rank", _rank);
  f("_leagueIcon", _leagueIcon);
  f("_avatar", _avatar);
  f("_button", _button);
  f("_index", _index);
  engine::Behaviour::DeclareFields(f);
}

void RatingInfoView::OnStart() {
  // Guards against a second subscription, which would report each click twice.
  if (_listening) return;
  if (auto* button = _button.Get()) {
    button->onClick.Subscribe(engine::MakeDelegate(this, &RatingInfoView::OnButton));
    _listening = true;
  }
}

void RatingInfoView::OnDestroy() {
  if (!std::exchange(_listening, false)) return;
  if (auto* button = _button.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &RatingInfoView::OnButton));
}

void RatingInfoView::OnButton() {
  engine::ui::RawImage* avatar = _avatar.Get();
  // Takes the texture from the image and not from the database, so an avatar replaced through
  // UpdateAvatar is the one passed on.
  StandingsClicked.Raise(_index, engine::Ref<engine::ui::Texture>::FromThis(avatar ? avatar->GetTexture() : nullptr));
}

void RatingInfoView::Init(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
                          std::shared_ptr<app::AtlasHolder> atlases) {
  _avatarsDb = std::move(avatarsDb);
  _leagueIconsDb = std::move(leagueIconsDb);
  _atlases = std::move(atlases);
}

void RatingInfoView::ShowLeagueIcon(const std::string& league) {
  if (!_leagueIconsDb) return;
  collecting::ShowAtlasSprite(_leagueIcon.Get(), _atlases.get(), _leagueIconsDb->GetLeagueIcon(league));
}

void RatingInfoView::ShowAvatar(std::shared_ptr<engine::ui::Texture> avatar) {
  if (auto* image = _avatar.Get()) image->SetTexture(engine::Ref<engine::ui::Texture>::FromThis(avatar.get()));
}

void RatingInfoView::Init(const app::UserRatingInfo& ratingInfo, int index) {
  // Stored for OnButton, which reports it with each click. Clear does not reset it.
  _index = index;
  // A name that is not recognised still gives a picture, the default one.
  if (_avatarsDb) ShowAvatar(_avatarsDb->GetAvatar(std::string_view(ratingInfo.GirlName)));
  ShowLeagueIcon(ratingInfo.League);
  if (auto* score = _score.Get()) score->SetText(core::FormatFixed(ratingInfo.RatingPoints, 2));
  if (auto* rank = _rank.Get()) rank->SetText(std::to_string(ratingInfo.Rank));
  // The visible name comes from GirlName, not DisplayName.
  UpdateUserName(ratingInfo.GirlName);
}

void RatingInfoView::Clear() {
  for (const auto& text : {_userId, _score, _rank})
    if (auto* t = text.Get()) t->SetText("");
  // The default icon is the one no league name gives.
  if (_leagueIconsDb)
    collecting::ShowAtlasSprite(_leagueIcon.Get(), _atlases.get(), _leagueIconsDb->DefaultLeagueIcon);
  // Puts the default back, so a reused row does not keep the previous heroine's face.
  if (_avatarsDb) ShowAvatar(_avatarsDb->DefaultAvatar.Value());
}

void RatingInfoView::UpdateUserName(const std::string& newDisplayName) {
  if (auto* name = _userId.Get()) name->SetText(core::CutToCharacters(newDisplayName, kRatingDisplayLength));
}

void RatingInfoView::UpdateAvatar(const engine::Ref<engine::ui::Texture>& texture) {
  if (auto* image = _avatar.Get()) image->SetTexture(texture);
}

void RatingTable::DeclareFields(engine::FieldSink& f) {
  f("_ratingInfos", _ratingInfos);
  f("_blockerSelector", _blockerSelector);
  f("_collectMoreText", _collectMoreText);
  engine::Behaviour::DeclareFields(f);
}

void RatingTable::OnEnable() {
  // Old standings disappear as soon as the table is shown, before new ones arrive.
  Clear();
  Relay(true);
}

void RatingTable::OnDisable() { Relay(false); }

void RatingTable::Relay(bool subscribe) {
  if (_relaying == subscribe) return;
  _relaying = subscribe;
  // Subscribing and unsubscribing walk the same list, so the rows must not be exchanged while the
  // relay is on.
  for (const auto& row : _ratingInfos) {
    RatingInfoView* view = row.Get();
    if (!view) continue;
    if (subscribe)
      view->StandingsClicked.Subscribe(engine::MakeDelegate(this, &RatingTable::OnRowClicked));
    else
      view->StandingsClicked.Unsubscribe(engine::MakeDelegate(this, &RatingTable::OnRowClicked));
  }
}

void RatingTable::Select(int page) {
  if (auto* selector = _blockerSelector.Get()) selector->SetActiveIndex(page);
}

void RatingTable::Init(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
                       std::shared_ptr<app::AtlasHolder> atlases) {
  // The pointers are copied, not moved, since moving them into the first row would leave the
  // others with none.
  for (const auto& row : _ratingInfos)
    if (RatingInfoView* view = row.Get()) view->Init(avatarsDb, leagueIconsDb, atlases);
}

void RatingTable::Clear() {
  Select(TablePage);
  for (const auto& row : _ratingInfos)
    if (RatingInfoView* view = row.Get()) view->Clear();
}

void RatingTable::UpdateRatingInfos(const Rows& ratingInfos) {
  Clear();
  if (ratingInfos.empty()) {
    // Has to follow Clear, which has just selected the table page.
    Select(NoStandingsPage);
    return;
  }
  // Stops at the shorter list: 3 standings on 10 rows fill rows 0 to 2 and leave the rest cleared,
  // while 12 standings on 10 rows show the first 10.
  for (std::size_t i = 0; i < ratingInfos.size() && i < _ratingInfos.size(); ++i) {
    RatingInfoView* view = _ratingInfos[i].Get();
    // Skipping a missing view does not shift the later ones, so row and record keep the same index
    // and a click finds the right standing.
    if (!view) continue;
    if (ratingInfos[i])
      view->Init(*ratingInfos[i], static_cast<int>(i));
    else
      view->Clear();
  }
}

void RatingTable::NotifyWithCollectedCount(std::int64_t collectedCount, std::int64_t entrylimit) {
  // Only the page changes here; the rows keep what they held.
  Select(CollectMorePage);
  auto* text = _collectMoreText.Get();
  if (!text) return;
  // A negative count cannot be turned into an amount still needed, so the page appears without
  // text.
  if (collectedCount < 0) {
    text->SetText("");
    return;
  }
  // The message gives the remainder, not the limit: with a limit of 100 and 40 collected, "{0}"
  // becomes "60".
  text->SetText(core::ReplaceAll(COLLECT_MORE_MESSAGE, "{0}", std::to_string(entrylimit - collectedCount)));
}

void RatingTable::ShowNoStandings() {
  Clear();
  Select(NoStandingsPage);
}

void RatingTable::UpdateUserNameByIndex(int index, const std::string& userName) {
  // The check comes before the cast and the access, so an index outside the rows is ignored.
  if (!IsIndexValid(index)) return;
  if (RatingInfoView* view = _ratingInfos[static_cast<std::size_t>(index)].Get()) view->UpdateUserName(userName);
}

void RatingTable::UpdateAvatarByIndex(int index, const engine::Ref<engine::ui::Texture>& texture) {
  if (!IsIndexValid(index)) return;
  // Changes the picture alone; the next UpdateRatingInfos sets it again from the database.
  if (RatingInfoView* view = _ratingInfos[static_cast<std::size_t>(index)].Get()) view->UpdateAvatar(texture);
}

}  // namespace progress
