/*
 * Connects the season window to the ratings service. When the view asks for standings, this
 * subscribes to the two possible replies and sends the request; rows go to the table, while a
 * collected count goes to the page that tells how much is still needed. The rows are also kept, so
 * that a later click, which carries just an index, can be turned back into a record for the
 * profile window. The view is listened to from Initialize until destruction, the replies only
 * while an answer is awaited.
 */
#include "progress/ratings/rating_season_mediator.h"

#include <string>
#include <utility>

#include "core/enum_info.h"
#include "core/number_text.h"
#include "domain/world/character_type.h"
#include "engine/node.h"
#include "ui/window_view.h"

namespace progress {

RatingSeasonMediator::~RatingSeasonMediator() {
  // The delegates hold a plain pointer to this object, so they have to be removed before it goes
  // away.
  ListenToReplies(false);
  ListenToView(false);
}

void RatingSeasonMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("SeasonsManager", SeasonsManager);
  d("RatingsManager", RatingsManager);
  d("RatingProfileMediator", RatingProfileMediator);
  d("AvatarsDb", AvatarsDb);
  d("LeagueIconsDb", LeagueIconsDb);
  d("AtlasHolder", AtlasHolder);
  core::di::Injectable::DeclareDependencies(d);
}

void RatingSeasonMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<RatingSeasonView>(provider ? &provider->RatingSeason : nullptr, &uiRoot,
                                                     ui::GuiPanelID::RatingSeason, "RatingSeasonMediator",
                                                     "RatingSeason");
  _view = built.view;
  if (RatingSeasonView* view = _view.Get()) {
    // The table gets its databases before any standings can be requested, so the first rows
    // already find their avatars and league icons.
    view->InitRatingTable(AvatarsDb, LeagueIconsDb, AtlasHolder);
    ListenToView(true);
  }
  if (built.node) built.node->SetActive(false);
}

void RatingSeasonMediator::ListenToView(bool subscribe) {
  if (_listeningToView == subscribe) return;
  RatingSeasonView* view = _view.Get();
  // Stays false when there is no view, so the flag never claims handlers that were not added.
  _listeningToView = subscribe && view;
  if (!view) return;
  using M = RatingSeasonMediator;
  if (subscribe) {
    view->CloseButtonClicked.Subscribe(engine::MakeDelegate(this, &M::Hide));
    view->StandingsRequested.Subscribe(engine::MakeDelegate(this, &M::OnStandingsRequested));
    view->StandingsClicked.Subscribe(engine::MakeDelegate(this, &M::OnStandingsClicked));
  } else {
    view->CloseButtonClicked.Unsubscribe(engine::MakeDelegate(this, &M::Hide));
    view->StandingsRequested.Unsubscribe(engine::MakeDelegate(this, &M::OnStandingsRequested));
    view->StandingsClicked.Unsubscribe(engine::MakeDelegate(this, &M::OnStandingsClicked));
  }
}

// Either reply ends the wait for both, so switching the tab again and again holds one handler per event.
void RatingSeasonMediator::ListenToReplies(bool subscribe) {
  // With no manager the flag is left as it was, since nothing was added or removed.
  if (_listeningToReplies == subscribe || !RatingsManager) return;
  _listeningToReplies = subscribe;
  using M = RatingSeasonMediator;
  if (subscribe) {
    RatingsManager->StandingsRecieved.Subscribe(engine::MakeDelegate(this, &M::OnStandingsRecieved));
    RatingsManager->CollectedCountReceived.Subscribe(engine::MakeDelegate(this, &M::OnCollectedCountReceived));
  } else {
    RatingsManager->StandingsRecieved.Unsubscribe(engine::MakeDelegate(this, &M::OnStandingsRecieved));
    RatingsManager->CollectedCountReceived.Unsubscribe(engine::MakeDelegate(this, &M::OnCollectedCountReceived));
  }
}

void RatingSeasonMediator::Show() {
  if (RatingSeasonView* view = _view.Get()) view->GetNode().SetActive(true);
}

void RatingSeasonMediator::Hide() {
  if (RatingSeasonView* view = _view.Get()) view->GetNode().SetActive(false);
}

void RatingSeasonMediator::OnStandingsRequested() {
  // Listening starts before the request is sent, so a reply raised during the call itself would
  // not be missed.
  ListenToReplies(true);
  // Offline nothing is asked and nothing will answer.
  if (!RatingsManager || !RatingsManager->RequestStandings()) {
    // Takes back the subscription made above, because no reply will come to end it.
    ListenToReplies(false);
    if (RatingSeasonView* view = _view.Get()) view->ShowNoStandings();
  }
}

void RatingSeasonMediator::OnStandingsRecieved(Rows standingsData) {
  ListenToReplies(false);
  // Runs before the rows are stored and shown, so the table and the profile window both get names
  // instead of numbers.
  PostprocessData(standingsData);
  _standingsData = std::move(standingsData);
  if (RatingSeasonView* view = _view.Get()) view->UpdateRatingTable(_standingsData);
}

void RatingSeasonMediator::OnCollectedCountReceived(std::int64_t collectedCount) {
  ListenToReplies(false);
  RatingSeasonView* view = _view.Get();
  if (!view) return;
  const app::Season* season = SeasonsManager ? SeasonsManager->CurrentSeason() : nullptr;
  // The message needs the season's entry limit; with no current season there is no limit to
  // measure against.
  if (!season) {
    view->ShowNoStandings();
    return;
  }
  view->NotifyNotEnoughCollectedCount(collectedCount, season->EntryLimit);
}

void RatingSeasonMediator::OnStandingsClicked(int index, engine::Ref<engine::ui::Texture> texture) {
  // The table may have more rows than there are standings: with 3 standings, a click on row 5 ends
  // here.
  if (index < 0 || static_cast<std::size_t>(index) >= _standingsData.size()) return;
  const auto& row = _standingsData[static_cast<std::size_t>(index)];
  if (!row || !RatingProfileMediator) return;
  RatingProfileMediator->Init(*row, texture);
}

void RatingSeasonMediator::PostprocessData(Rows& standingsData) {
  for (auto& row : standingsData) {
    if (!row || row->GirlName.empty()) continue;
    int number = 0;
    // Text that is not a whole number is taken to be a name already and is left alone.
    if (core::ParseInteger(row->GirlName, number) != core::NumberParseStatus::Ok) continue;
    const std::string_view name = core::EnumName(static_cast<world::CharacterType>(number));
    // A number with no enumerator keeps its digits in GirlName. If 2 is declared and 99 is not,
    // "2" becomes a name and "99" stays "99".
    if (name.empty()) continue;
    row->GirlName = std::string(name);
    row->DisplayName = std::string(name);
  }
}

}  // namespace progress
