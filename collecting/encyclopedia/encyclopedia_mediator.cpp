/*
 * Creates the encyclopedia window and supplies the content for its tabs. The view reports a tab
 * id, OnBookmarkClicked turns it into card records or texture names read from the databases and
 * the collection, and the view draws them. Initialize has to succeed before Show does anything: it
 * sets the view, the window node and the completeness flag that Show tests. No list is kept
 * between tabs, so a newly collected level appears the next time its tab is built.
 */
#include "collecting/encyclopedia/encyclopedia_mediator.h"

#include <utility>

#include "app/items/item_component.h"
#include "collecting/encyclopedia/collectable_card_faces.h"
#include "collecting/i_collectable_info_mediator.h"
#include "engine/log.h"
#include "ui/window_view.h"

namespace collecting {

void EncyclopediaMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("AtlasHolder", AtlasHolder);
  d("PrefabsProvider", PrefabsProvider);
  d("CollectionsModel", CollectionsModel);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("ItemDB", ItemDB);
  d("GuiControlsManager", GuiControlsManager);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void EncyclopediaMediator::Initialize(engine::Transform& uiRoot) {
  // One window is enough: a further call keeps the view already built and adds no second set of
  // handlers.
  if (_view) return;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<EncyclopediaMainView>(provider ? &provider->Encyclopedia : nullptr, &uiRoot,
                                                         ui::GuiPanelID::Familiarpedia, "EncyclopediaMediator",
                                                         "Encyclopedia");
  if (built.node) _window = engine::Ref<engine::Node>::FromThis(built.node);
  _view = built.view;
  EncyclopediaMainView* view = _view.Get();
  if (!view) return;
  const std::vector<std::string> missing = view->MissingParts();
  // Every missing part is logged, not just the first. The view is still wired up below, but Show
  // refuses to open it while _complete is false.
  for (const std::string& part : missing)
    engine::Log::Error("[EncyclopediaMediator] The window template Encyclopedia has no " + part);
  _complete = missing.empty();
  view->Initialize(AtlasHolder, provider->EncyclopediaCollectableItem.Value(), provider->NewSpriteItem.Value(),
                   GuiControlsManager);
  using M = EncyclopediaMediator;
  view->BookmarkClicked += engine::MakeDelegate(this, &M::OnBookmarkClicked);
  view->CloseButtonClicked += engine::MakeDelegate(this, &M::Hide);
  view->CollectableClicked += engine::MakeDelegate(this, &M::OnCollectableClicked);
}

void EncyclopediaMediator::Show() {
  EncyclopediaMainView* view = _view.Get();
  engine::Node* window = _window.Get();
  if (!view || !window || !_complete) return;
  // The window is activated before the tabs are reset, because a grid built while inactive would
  // not have its content height set.
  window->SetActive(true);
  // The counter tells whether the reset caused a build. Closed on plants, the reset turns
  // familiars on and the count goes from, say, 3 to 4, so nothing more is done. Closed on
  // familiars, the toggle is already on and reports nothing; the count stays 3 and the tab is
  // built by hand, which picks up levels collected since.
  const int builds = _familiarBuilds;
  view->ResetBookmarksToDefault();
  // Turning the familiars tab back on has built its grid already; a second build would copy every card again.
  if (_familiarBuilds == builds) OnBookmarkClicked(EncyclopediaBookmarkID::Familiars);
}

void EncyclopediaMediator::Hide() {
  if (engine::Node* window = _window.Get()) window->SetActive(false);
}

void EncyclopediaMediator::OnBookmarkClicked(EncyclopediaBookmarkID id) {
  EncyclopediaMainView* view = _view.Get();
  if (!view) return;
  // Hiding comes first so that a tab without content does not keep showing the previous tab's
  // grid; the cases with content turn it on again.
  view->HideCollectablesTab();
  switch (id) {
    case EncyclopediaBookmarkID::Familiars:
      // Counted here so that Show notices a build that came through the toggle's event.
      ++_familiarBuilds;
      view->ShowCollectablesTab(GetFamiliarsData(), false);
      break;
    case EncyclopediaBookmarkID::Plants: view->ShowCollectablesTab(GetPlantsData(), true); break;
    case EncyclopediaBookmarkID::Frames: view->ShowSprites(DecorTextureNames(shops::DecorType::Frame)); break;
    case EncyclopediaBookmarkID::Vases: view->ShowSprites(DecorTextureNames(shops::DecorType::Vase)); break;
    // Unlocks and LocationUpgrades end here with the grid hidden.
    default: break;
  }
}

void EncyclopediaMediator::OnCollectableClicked(std::string groupId) {
  // If there is no container or no info window can be resolved, the tap has no effect.
  auto info = Container ? Container->TryResolve<ICollectableInfoMediator>() : nullptr;
  if (info) info->ShowCollectableInfo(groupId);
}

std::vector<EncyclopediaCollectableItemData> EncyclopediaMediator::GetFamiliarsData() const {
  return CollectableGroupsDB ? GetData(CollectableGroupsDB->Familiars(), false)
                             : std::vector<EncyclopediaCollectableItemData>{};
}

std::vector<EncyclopediaCollectableItemData> EncyclopediaMediator::GetPlantsData() const {
  return CollectableGroupsDB ? GetData(CollectableGroupsDB->Plants(), true)
                             : std::vector<EncyclopediaCollectableItemData>{};
}

// Each group yields one entry, in the order given, whether collected or not. Without a collection
// the star lists stay empty, so all the groups show as empty cards.
std::vector<EncyclopediaCollectableItemData> EncyclopediaMediator::GetData(
    const std::vector<const app::CollectibleGroup*>& groups, bool isPlant) const {
  const app::PediaCollection* pedia = CollectionsModel ? CollectionsModel->Pedia() : nullptr;
  std::vector<EncyclopediaCollectableItemData> data;
  data.reserve(groups.size());
  for (const app::CollectibleGroup* group : groups) {
    EncyclopediaCollectableItemData entry;
    entry.CollectableGroupID = group->Name;
    if (pedia) entry.Stars = pedia->GetStarsByName(group->Name);
    // Stars holds the highest level first, so front() picks the picture: {3, 1} takes that of
    // level 3. The test guards front(), which an empty list does not allow.
    if (!entry.Stars.empty())
      entry.SpriteName = CollectableCardFaces::TextureName(*group, ItemDB.get(), entry.Stars.front(), isPlant,
                                                           "EncyclopediaMediator");
    data.push_back(std::move(entry));
  }
  return data;
}

std::vector<std::string> EncyclopediaMediator::DecorTextureNames(shops::DecorType type) const {
  std::vector<std::string> names;
  if (!ItemDB) return names;
  for (const auto& item : ItemDB->Items) {
    // Empty slots and items without a decor component are passed over.
    const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr;
    if (decor && decor->DecorType == type) names.push_back(app::ItemExtensions::GetTextureName(*item));
  }
  return names;
}

}  // namespace collecting
