/*
 * Fills the pages of the season panel with texts, currency icons and league rows. The
 * running-season page goes through Init, which prepares the currency sprites, rebuilds the league
 * rows and writes the season's end, while the closed-season and unavailable pages each write a
 * single text. The sprite map is built from the project settings on first use and then serves
 * later rebuilds of the rows. Scene references are checked before use, so a page that lacks one
 * text or image still fills the others.
 */
#include "progress/ratings/season_pages.h"

#include <utility>

#include "collecting/atlas_sprite.h"
#include "core/display_text.h"
#include "core/enum_info.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/root_extension.h"

namespace progress {

void LeagueInfoView::DeclareFields(engine::FieldSink& f) {
  f("_name", _name);
  f("_border", _border);
  f("_rewards", _rewards);
  f("_currency", _currency);
  f("_currencyImage", _currencyImage);
  engine::Behaviour::DeclareFields(f);
}

void LeagueInfoView::Init(const app::League& league, engine::ui::Sprite* currencySprite) {
  if (auto* name = _name.Get()) name->SetText(league.Name);
  // A border of 25 reads "25%"; 0 or less writes an empty text, which also clears the designed
  // one.
  if (auto* border = _border.Get()) border->SetText(league.Border > 0 ? std::to_string(league.Border) + "%" : "");
  if (auto* currency = _currency.Get()) currency->SetText(std::to_string(league.Reward.CurrencyReward.Value));
  if (auto* image = _currencyImage.Get()) image->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(currencySprite));
}

void ActiveSeasonView::DeclareFields(engine::FieldSink& f) {
  f("_leaguesInfoPlace", _leaguesInfoPlace);
  f("_seasonEnd", _seasonEnd);
  SelectableView::DeclareFields(f);
}

void ActiveSeasonView::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("ProjectSettings", ProjectSettings);
  d("AtlasHolder", AtlasHolder);
  SelectableView::DeclareDependencies(d);
}

void ActiveSeasonView::Init(const app::Season& season, const std::vector<app::League>& leagues) {
  GetCurrencyTextures();
  InitLeagues(leagues);
  InitSeason(season);
}

const std::map<app::CurrencyType, engine::Ref<engine::ui::Sprite>>& ActiveSeasonView::GetCurrencyTextures() {
  // The optional marks the map as built even when it is empty, so the project settings and the
  // atlas must be injected before the first call.
  if (_currencyTextures) return *_currencyTextures;
  _currencyTextures.emplace();
  if (!ProjectSettings) return *_currencyTextures;
  for (const app::CurrencyTypeTextureDefinition& definition : ProjectSettings->CurrencyTypeTextureDefinitions()) {
    engine::ui::Sprite* sprite = collecting::AtlasSprite(AtlasHolder.get(), definition.Texture());
    if (!sprite) {
      engine::Log::Error("Sprite for " + core::EnumToString(definition.CurrencyType()) +
                         " image isn't set in ProjectSettingsDB");
      continue;
    }
    // emplace keeps the entry already there: of two definitions for one currency, the first whose
    // sprite is found wins.
    _currencyTextures->emplace(definition.CurrencyType(), engine::Ref<engine::ui::Sprite>::FromThis(sprite));
  }
  return *_currencyTextures;
}

void ActiveSeasonView::InitLeagues(const std::vector<app::League>& leagues) {
  engine::Transform* place = _leaguesInfoPlace.Get();
  if (!place) return;
  // The old rows go before the template is looked up, so without a template the place is left
  // empty instead of showing outdated leagues.
  ui::RootExtension::DestroyChildren(*place);
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto prefab = provider ? provider->LeagueInfo.Value() : nullptr;
  if (!prefab) {
    // The flag is touched only when there are leagues to show, so an empty list does not use up
    // the single report.
    if (!leagues.empty() && !std::exchange(_templateMissingReported, true))
      engine::Log::Error("[ActiveSeasonView] No template LeagueInfo: the league rows are not built");
    return;
  }
  const auto& sprites = GetCurrencyTextures();
  for (const app::League& league : leagues) {
    engine::Node* row = ui::RootExtension::AddChild(&place->GetNode(), *prefab);
    auto* view = row ? row->GetComponent<LeagueInfoView>() : nullptr;
    if (!view) continue;
    auto sprite = sprites.find(league.Reward.CurrencyReward.Key);
    // A currency without a sprite passes null, and the row still gets its name, border and amount.
    view->Init(league, sprite != sprites.end() ? sprite->second.Get() : nullptr);
  }
}

void ActiveSeasonView::InitSeason(const app::Season& season) {
  if (auto* end = _seasonEnd.Get())
    end->SetText(core::EnumToString(season.EndDay) + " " + season.EndTime.ToString());
}

void NotActiveSeasonView::DeclareFields(engine::FieldSink& f) {
  f("_nextStart", _nextStart);
  SelectableView::DeclareFields(f);
}

void NotActiveSeasonView::Init(core::DateTime nextDate) {
  if (auto* text = _nextStart.Get()) text->SetText(core::InvariantGeneralDate(nextDate));
}

void UnavailableView::DeclareFields(engine::FieldSink& f) {
  f("_unavailable", _unavailable);
  SelectableView::DeclareFields(f);
}

void UnavailableView::Init() {
  if (auto* text = _unavailable.Get()) text->SetText(UNAVAIL_TEXT);
}

}  // namespace progress
