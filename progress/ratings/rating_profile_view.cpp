/*
 * Fills the profile window's widgets from one standings row and passes fader clicks on as its own
 * event. The databases arrive through the first Init and are kept, because the second Init, run
 * for each row, looks up the league and achievement icons in them. The rendered picture takes a
 * separate path: the caller asks for the window size, renders, and hands the texture to
 * ShowCharacter. Each widget is tested before use, so a layout that lacks one still shows the
 * rest.
 */
#include "progress/ratings/rating_profile_view.h"

#include <string>
#include <utility>

#include "collecting/atlas_sprite.h"
#include "core/display_text.h"
#include "core/enum_info.h"
#include "domain/progress/achievements_types.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "progress/ratings/rating_table.h"

namespace progress {

void RatingProfileView::DeclareFields(engine::FieldSink& f) {
  f("_faderButton", _faderButton);
  f("_avatar", _avatar);
  f("_displayName", _displayName);
  f("_girlName", _girlName);
  f("_costumeName", _costumeName);
  f("_leagueIcon", _leagueIcon);
  f("_rank", _rank);
  f("_ratingPoints", _ratingPoints);
  f("_achievementIcons", _achievementIcons);
  f("_charTexturePlace", _charTexturePlace);
  f("_charImage", _charImage);
  engine::Behaviour::DeclareFields(f);
}

void RatingProfileView::OnCreate() {
  engine::Behaviour::OnCreate();
  if (auto* fader = _faderButton.Get()) {
    fader->onClick.Subscribe(engine::MakeDelegate(this, &RatingProfileView::OnFader));
    // Set only when a handler was really added, so OnDestroy knows whether there is one to remove.
    _wired = true;
  }
}

void RatingProfileView::OnDestroy() {
  // Reads and clears the flag in one step, so a second call does nothing.
  if (!std::exchange(_wired, false)) return;
  if (auto* fader = _faderButton.Get()) fader->onClick.Unsubscribe(engine::MakeDelegate(this, &RatingProfileView::OnFader));
}

void RatingProfileView::Init(std::shared_ptr<AvatarsDb> avatarsDb, std::shared_ptr<LeagueIconsDb> leagueIconsDb,
                             std::shared_ptr<AchievementsDB> achievementsDb, std::shared_ptr<app::AtlasHolder> atlases) {
  _avatarsDb = std::move(avatarsDb);
  _leagueIconsDb = std::move(leagueIconsDb);
  _achievementsDb = std::move(achievementsDb);
  _atlases = std::move(atlases);
}

void RatingProfileView::Clear() {
  // Without the database the avatar keeps its current texture, as the league icon does further
  // down.
  if (auto* avatar = _avatar.Get(); avatar && _avatarsDb)
    avatar->SetTexture(engine::Ref<engine::ui::Texture>::FromThis(_avatarsDb->DefaultAvatar.Value().get()));
  for (const auto& text : {_displayName, _girlName, _costumeName, _rank, _ratingPoints})
    if (auto* t = text.Get()) t->SetText("");
  if (_leagueIconsDb) collecting::ShowAtlasSprite(_leagueIcon.Get(), _atlases.get(), _leagueIconsDb->DefaultLeagueIcon);
  for (const auto& icon : _achievementIcons)
    if (auto* image = icon.Get()) image->GetNode().SetActive(false);
}

void RatingProfileView::Init(const app::UserRatingInfo& ratingInfo,
                             const engine::Ref<engine::ui::Texture>& avatarTexture) {
  // Needed because the achievement loop below only switches icons on: after a row with three
  // achievements, a row with one would otherwise still show the other two.
  Clear();
  // The texture is set as given, so an empty reference replaces the default that Clear has just
  // put there.
  if (auto* avatar = _avatar.Get()) avatar->SetTexture(avatarTexture);
  // Names arrive with any length; each is cut to the same limit that the standings rows use.
  const auto shown = [](const std::string& text) { return core::CutToCharacters(text, kRatingDisplayLength); };
  if (auto* text = _displayName.Get()) text->SetText(shown(ratingInfo.DisplayName));
  if (auto* text = _girlName.Get()) text->SetText(shown(ratingInfo.GirlName));
  if (auto* text = _costumeName.Get()) text->SetText(shown(ratingInfo.Clothes));
  if (_leagueIconsDb)
    collecting::ShowAtlasSprite(_leagueIcon.Get(), _atlases.get(), _leagueIconsDb->GetLeagueIcon(ratingInfo.League));
  if (auto* text = _rank.Get()) text->SetText(std::to_string(ratingInfo.Rank));
  if (auto* text = _ratingPoints.Get()) text->SetText(core::FormatFixed(ratingInfo.RatingPoints, 2));
  // Counts the icon places used, not the keys read. With keys "unknown", A and B, where only A and
  // B name achievements, A takes place 0 and B place 1, leaving no gap.
  std::size_t place = 0;
  for (const auto& [key, value] : ratingInfo.RandomAchievements) {
    if (place >= _achievementIcons.size()) break;
    // Keys come from the server: only names of achievement kinds count, never numbers.
    const auto kind = core::EnumFromName<AchievementsTypes>(key);
    if (!kind) continue;
    // The place is used up even when its reference is empty, so that achievement is left out
    // instead of moving to the next icon.
    engine::ui::Image* icon = _achievementIcons[place++].Get();
    if (!icon) continue;
    icon->GetNode().SetActive(true);
    if (_achievementsDb) collecting::ShowAtlasSprite(icon, _atlases.get(), _achievementsDb->GetIcon(*kind));
  }
}

glm::vec2 RatingProfileView::GetCharWindowSize() const {
  const engine::ui::RectTransform* place = _charTexturePlace.Get();
  // With no rectangle bound, the caller gets a size of 0 by 0.
  if (!place) return {0.f, 0.f};
  const auto rect = place->GetRect();
  return {rect.Width(), rect.Height()};
}

void RatingProfileView::ShowCharacter(const engine::Ref<engine::ui::Texture>& renderTexture) {
  if (auto* image = _charImage.Get()) image->SetTexture(renderTexture);
}

void RatingProfileView::HideCharacter() {
  // An empty reference takes the texture off the image; the image's node stays active.
  if (auto* image = _charImage.Get()) image->SetTexture({});
}

}  // namespace progress
