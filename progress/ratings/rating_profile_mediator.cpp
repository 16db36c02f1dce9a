/*
 * Builds the profile window once, hidden, and refills it for each standings row passed to Init.
 * Texts and avatar go straight to the view, while the full-length picture is looked up in the
 * clothes catalogue, rendered by the texture manager and then placed in the view. Hide reverses
 * this and stops listening to the fader. Initialize has to run first, because without a view there
 * is nothing to fill or show.
 */
#include "progress/ratings/rating_profile_mediator.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/render_records.h"
#include "ui/window_view.h"

namespace progress {

// The services outlive this mediator in no set order; only the view, a scene object, is let go of.
RatingProfileMediator::~RatingProfileMediator() { ListenToFader(false); }

void RatingProfileMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("AvatarsDb", AvatarsDb);
  d("LeagueIconsDb", LeagueIconsDb);
  d("AchievementsDb", AchievementsDb);
  d("ClothesDb", ClothesDb);
  d("AtlasHolder", AtlasHolder);
  d("RenderTextureManager", RenderTextureManager);
  core::di::Injectable::DeclareDependencies(d);
}

void RatingProfileMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<RatingProfileView>(provider ? &provider->RatingProfile : nullptr, &uiRoot,
                                                      ui::GuiPanelID::RatingProfile, "RatingProfileMediator",
                                                      "RatingProfile");
  _view = built.view;
  if (RatingProfileView* view = _view.Get()) view->Init(AvatarsDb, LeagueIconsDb, AchievementsDb, AtlasHolder);
  if (built.node) built.node->SetActive(false);
}

void RatingProfileMediator::ListenToFader(bool subscribe) {
  // The flag makes repeated calls harmless: a second Show while the window is open does not add a
  // second handler, so one tap still means one Hide.
  if (_listening == subscribe) return;
  RatingProfileView* view = _view.Get();
  // Without a view the flag stays false, so a later call can still subscribe.
  _listening = subscribe && view;
  if (!view) return;
  if (subscribe)
    view->FaderButtonClicked.Subscribe(engine::MakeDelegate(this, &RatingProfileMediator::Hide));
  else
    view->FaderButtonClicked.Unsubscribe(engine::MakeDelegate(this, &RatingProfileMediator::Hide));
}

void RatingProfileMediator::Init(const app::UserRatingInfo& info, const engine::Ref<engine::ui::Texture>& avatarTexture) {
  if (RatingProfileView* view = _view.Get()) view->Init(info, avatarTexture);
  // The picture is replaced even when the window is already open, so a new row never keeps the
  // previous row's costume.
  ShowCharacter(info);
  Show();
}

void RatingProfileMediator::Show() {
  RatingProfileView* view = _view.Get();
  if (!view) return;
  view->GetNode().SetActive(true);
  ListenToFader(true);
}

void RatingProfileMediator::Hide() {
  ListenToFader(false);
  if (RatingProfileView* view = _view.Get()) {
    // The image drops the texture before the manager removes it below, so the view is not left
    // showing a removed picture.
    view->HideCharacter();
    view->GetNode().SetActive(false);
  }
  if (app::RenderTextureManager* pictures = RenderTextureManager.Get()) pictures->RemoveRenderTexture();
}

void RatingProfileMediator::ShowCharacter(const app::UserRatingInfo& info) {
  const attic::ClothesData* costume = nullptr;
  const attic::ClothesData* hat = nullptr;
  if (ClothesDb) {
    const auto& clothes = ClothesDb->ClothesDatas;
    auto named = [&clothes](const std::string& name) -> const attic::ClothesData* {
      // The match is exact and the first entry wins. The returned pointer leads into the
      // catalogue's own list, so it is good only while that list stays unchanged.
      auto found = std::find_if(clothes.begin(), clothes.end(), [&name](const auto& data) { return data.Name == name; });
      return found != clothes.end() ? &*found : nullptr;
    };
    costume = named(info.Clothes);
    hat = named(info.Hat);
  }
  RatingProfileView* view = _view.Get();
  // Both parts are needed. If either is missing, the image is emptied rather than left with the
  // heroine of the row shown before.
  if (!costume || !hat) {
    engine::Log::Error("Clothes Db doesn't contain data for UserRatingInfo");
    if (view) view->HideCharacter();
    return;
  }
  app::RenderTextureManager* pictures = RenderTextureManager.Get();
  if (!view || !pictures) return;
  // The character comes from the costume's record, not from the row's GirlName.
  auto picture = pictures->CreateRenderTexture(costume->Character, *costume, *hat, view->GetCharWindowSize());
  view->ShowCharacter(engine::Ref<engine::ui::Texture>::FromThis(picture.get()));
}

}  // namespace progress
