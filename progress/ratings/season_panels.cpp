/*
 * Picks the page each season panel shows and moves the header between the two panels. The season
 * panel asks the seasons manager again on each refresh, while the subseason panel goes straight to
 * its unavailable page. Both paint their backgrounds from static colours, which the header
 * overwrites with its own fields when it is created. The header listens to its toggle from start
 * until it is destroyed, and each change recolours it, swaps its two texts and starts a scroll.
 */
#include "progress/ratings/season_panels.h"

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/tween/ui_tweens.h"

namespace progress {

// Starting values for panels painted before a header exists. The channels run from 0 to 1, so 186
// of 255 becomes about 0.73.
engine::Color SeasonsInfoView::SeasonColor{186 / 255.f, 74 / 255.f, 74 / 255.f, 1.f};
engine::Color SeasonsInfoView::SubSeasonsColor{74 / 255.f, 84 / 255.f, 186 / 255.f, 1.f};
engine::Color SeasonsInfoView::InactiveColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f};

glm::vec4 ToGraphicColor(const engine::Color& color) { return {color.r, color.g, color.b, color.a}; }

namespace {

void SeasonPanelsShowPage(toolkit::ActiveSelector* selector, const SelectableView* page) {
  // With either reference missing the selector stays on the page it already shows.
  if (selector && page) selector->SetActiveIndex(page->Index());
}

void SeasonPanelsPaint(engine::ui::Image* background, const engine::Color& color) {
  if (background) background->SetColor(ToGraphicColor(color));
}

}  // namespace

void SeasonInfoView::DeclareFields(engine::FieldSink& f) {
  f("_selector", _selector);
  f("_background", _background);
  f("_activeView", _activeView);
  f("_notActiveView", _notActiveView);
  f("_unavailView", _unavailView);
  core::di::SceneObject::DeclareFields(f);
}

void SeasonInfoView::DeclareDependencies(core::di::DependencySink& d) {
  d("SeasonsManager", SeasonsManager);
  core::di::SceneObject::DeclareDependencies(d);
}

void SeasonInfoView::Refresh() {
  // Painted first because an earlier refresh may have left the background grey; the running and
  // closed pages return with this colour, and only the unavailable branch paints over it.
  SeasonPanelsPaint(_background.Get(), SeasonsInfoView::SeasonColor);
  const app::Season* season = SeasonsManager ? SeasonsManager->CurrentSeason() : nullptr;
  if (season && SeasonsManager->IsSeasonOpen()) {
    SeasonPanelsShowPage(_selector.Get(), _activeView.Get());
    std::vector<app::League> leagues;
    // Only the leagues are taken, in the order the manager holds them; their entities are not
    // needed for the rows.
    for (const auto& [league, entities] : SeasonsManager->LeaguesAndEntities()) leagues.push_back(league);
    if (ActiveSeasonView* page = _activeView.Get()) page->Init(*season, leagues);
    return;
  }
  // MaxValue means that no next start is known. A missing manager yields the same value, so both
  // cases fall through to the unavailable page.
  const core::DateTime next = SeasonsManager ? SeasonsManager->NextStart() : core::DateTime::MaxValue();
  if (next != core::DateTime::MaxValue()) {
    SeasonPanelsShowPage(_selector.Get(), _notActiveView.Get());
    if (NotActiveSeasonView* page = _notActiveView.Get()) page->Init(next);
    return;
  }
  SeasonPanelsShowPage(_selector.Get(), _unavailView.Get());
  SeasonPanelsPaint(_background.Get(), SeasonsInfoView::InactiveColor);
  if (UnavailableView* page = _unavailView.Get()) page->Init();
}

void SubseasonsInfoView::DeclareFields(engine::FieldSink& f) {
  f("_selector", _selector);
  f("_background", _background);
  f("_unavailView", _unavailView);
  engine::Behaviour::DeclareFields(f);
}

void SubseasonsInfoView::OnEnable() {
  SeasonPanelsShowPage(_selector.Get(), _unavailView.Get());
  SeasonPanelsPaint(_background.Get(), SeasonsInfoView::InactiveColor);
  if (UnavailableView* page = _unavailView.Get()) page->Init();
}

void SeasonsInfoView::DeclareFields(engine::FieldSink& f) {
  f("_seasonsHeaderColor", _seasonsHeaderColor);
  f("_subseasonsHeaderColor", _subseasonsHeaderColor);
  f("_inactiveColor", _inactiveColor);
  f("_toggler", _toggler);
  f("_scrollRect", _scrollRect);
  f("_headerImage", _headerImage);
  f("_seasonHeaderText", _seasonHeaderText);
  f("_subseasonsHeaderText", _subseasonsHeaderText);
  engine::Behaviour::DeclareFields(f);
}

void SeasonsInfoView::OnCreate() {
  engine::Behaviour::OnCreate();
  // The statics are shared by all panels, so with several headers the last one created sets the
  // colours.
  SeasonColor = _seasonsHeaderColor;
  SubSeasonsColor = _subseasonsHeaderColor;
  InactiveColor = _inactiveColor;
  // The header opens on the season panel.
  if (auto* toggle = _toggler.Get()) toggle->SetIsOnWithoutNotify(true);
}

void SeasonsInfoView::OnStart() {
  // A second subscription would run MoveInfoPart twice for each change. The flag is set only once
  // a toggle was really subscribed to.
  if (_listening) return;
  if (auto* toggle = _toggler.Get()) {
    toggle->onValueChanged.Subscribe(engine::MakeDelegate(this, &SeasonsInfoView::MoveInfoPart));
    _listening = true;
  }
}

void SeasonsInfoView::OnDestroy() {
  // Reading and clearing the flag in one step means the delegate is removed at most once, and only
  // if OnStart had added it.
  if (!std::exchange(_listening, false)) return;
  if (auto* toggle = _toggler.Get())
    toggle->onValueChanged.Unsubscribe(engine::MakeDelegate(this, &SeasonsInfoView::MoveInfoPart));
}

void SeasonsInfoView::MoveInfoPart(bool isOn) {
  SeasonPanelsPaint(_headerImage.Get(), isOn ? _seasonsHeaderColor : _subseasonsHeaderColor);
  if (engine::Node* text = _seasonHeaderText.Get()) text->SetActive(isOn);
  if (engine::Node* text = _subseasonsHeaderText.Get()) text->SetActive(!isOn);
  if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) {
    // The running scroll is stopped first; otherwise a second toggle within the half second would
    // leave two tweens driving the same position towards opposite ends.
    _scroll.Kill();
    _scroll = engine::ScrollVerticalNormalizedPosition(GetEngine().GetTweens(), *scroll, isOn ? 0.f : 1.f, SCROLL_TIME);
  }
}

}  // namespace progress
