/*
 * Drives the wardrobe layer on screen: sizes the preview area, opens and closes the chooser
 * window, fills the hat and costume lists and dresses the preview. The lists come in as arguments,
 * while the selected pair is read back from the mediator through a raw pointer that is tested
 * before each use. A toggled item travels the other way, from its view through this panel to the
 * mediator. Trying an item on then writes its price and the button states into the window, prices
 * before the plates, because the window sums them.
 */
#include "attic/wardrobe/character_choose_panel.h"

#include <array>
#include <string>

#include "app/models/skinned_mesh_manager.h"
#include "app/models/skinned_mesh_tools.h"
#include "attic/wardrobe/character_change_mediator.h"
#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/templates.h"

namespace attic {

void CharacterChoosePanel::DeclareFields(engine::FieldSink& f) {
  f("_windowOpenButtons", _windowOpenButtons);
  f("_windowOpenButtonsGroup", _windowOpenButtonsGroup);
  f("ChooseWindow", ChooseWindow);
  f("_contentWindow", _contentWindow);
  f("_rtPlace", _rtPlace);
  f("_rtimage", _rtimage);
  engine::Behaviour::DeclareFields(f);
}

void CharacterChoosePanel::OnCreate() {
  if (engine::ui::ToggleGroup* group = _windowOpenButtonsGroup.Get())
    for (const auto& ref : _windowOpenButtons)
      if (GirlSwitchToggleUI* button = ref.Get())
        if (engine::ui::Toggle* toggle = button->Toggle()) toggle->SetGroup(group);
  engine::ui::RectTransform* content = _contentWindow.Get();
  engine::ui::RectTransform* place = _rtPlace.Get();
  if (!content || !place) return;
  std::array<glm::vec3, 4> corners{};
  content->GetLocalCorners(corners);
  // Width is the x distance from corner 0 to corner 3, height the y distance from corner 0 to
  // corner 1. The margin comes off both sides, so content of 800 by 600 gives a place of 780 by
  // 580.
  const float width = corners[3].x - corners[0].x;
  const float height = corners[1].y - corners[0].y;
  place->SetSizeDelta({width - 2 * RtWindowSizeShift, height - 2 * RtWindowSizeShift});
}

// The window is a separate object behind a reference, so the close handler is taken off it here;
// otherwise its event could still call a destroyed panel.
void CharacterChoosePanel::OnDestroy() {
  if (closeSubscribed_)
    if (CharacterChooseWindow* window = ChooseWindow.Get())
      window->OnCloseWindow.Unsubscribe(engine::MakeDelegate(this, &CharacterChoosePanel::CloseFromWindow));
  closeSubscribed_ = false;
  if (engine::ui::RawImage* image = _rtimage.Get()) image->SetTexture({});
}

// Reflects the margins only once OnCreate has sized the place; without a place the size is zero by
// zero, which callers must expect.
glm::vec2 CharacterChoosePanel::CharWindowSize() const {
  const engine::ui::RectTransform* place = _rtPlace.Get();
  if (!place) return {0.0f, 0.0f};
  return place->GetRect().size;
}

void CharacterChoosePanel::ShowCharacter(const std::shared_ptr<engine::ui::Texture>& texture, const std::string& name) {
  CharacterChooseWindow* window = ChooseWindow.Get();
  if (window) {
    // Re-opening from the heroine row while open must not pile up close handlers.
    const auto close = engine::MakeDelegate(this, &CharacterChoosePanel::CloseFromWindow);
    window->OnCloseWindow.Unsubscribe(close);
    window->OnCloseWindow.Subscribe(close);
    closeSubscribed_ = true;
    window->GetNode().SetActive(true);
    // OK starts out visible and stays so until UpdateButtons judges the selected pair, so the
    // selection has to be evaluated after this call.
    window->SetOkButtonActive(true);
    if (engine::ui::Text* text = window->CharacterNameText()) text->SetText(name);
  }
  if (engine::ui::RawImage* image = _rtimage.Get())
    image->SetTexture(engine::Ref<engine::ui::Texture>::FromThis(texture.get()));
  // Raised last, so listeners find the window active with its name and picture already set.
  OnConfirmWindowShown.Raise();
}

void CharacterChoosePanel::SetActiveFalseSwitchPanel() {
  // Raised before anything is torn down: listeners still see the window active and the preview
  // texture in place.
  OnCloseCharacterChooseWindow.Raise();
  if (CharacterChooseWindow* window = ChooseWindow.Get()) {
    // When the window's own close event led here, this removes the handler while that event is
    // still being raised.
    window->OnCloseWindow.Unsubscribe(engine::MakeDelegate(this, &CharacterChoosePanel::CloseFromWindow));
    window->GetNode().SetActive(false);
  }
  closeSubscribed_ = false;
  if (engine::ui::RawImage* image = _rtimage.Get()) image->SetTexture({});
}

void CharacterChoosePanel::UpdateCharacterClothes(const std::vector<const ClothesData*>& clothes) {
  UpdateSpecificTypeClothes(clothes, ClothesType::Hat);
  UpdateSpecificTypeClothes(clothes, ClothesType::Costume);
}

// View i shows the i-th item of the type, and that position is what a toggle reports. From costume
// A, hat B, costume C the costume list is A, C, so C has index 1. The mediator's list of the type
// must therefore keep the same order.
void CharacterChoosePanel::UpdateSpecificTypeClothes(const std::vector<const ClothesData*>& clothes, ClothesType type) {
  std::vector<const ClothesData*> items;
  for (const ClothesData* data : clothes)
    if (data && data->ClothesType == type) items.push_back(data);
  auto& views = type == ClothesType::Hat ? _clothingItemsHats : _clothingItemsCostumes;
  CharacterChooseWindow* window = ChooseWindow.Get();
  const app::PrefabsProvider* provider =
      CharacterChangeMediator ? CharacterChangeMediator->PrefabsProvider.Get() : nullptr;
  const std::shared_ptr<engine::Template> itemTemplate = provider ? provider->ClothesItem.Get() : nullptr;
  // Views are only ever added: with 3 views and 5 items two more are made. Without a template the
  // loop does not run and the items beyond the existing views stay unshown.
  while (views.size() < items.size() && itemTemplate) {
    engine::Node* node = engine::Instantiate(*itemTemplate);
    ClothingItem* view = node ? node->GetComponentInChildren<ClothingItem>() : nullptr;
    if (!view) {
      // A template without a ClothingItem can never raise the view count, so the instance is
      // dropped and the loop left; going on would repeat forever.
      if (node) engine::DestroyImmediate(node);
      break;
    }
    view->ItemToggled.Subscribe(engine::MakeDelegate(this, &CharacterChoosePanel::OnClothesToggled));
    if (window) window->AddClothesGO(*view, type);
    views.push_back(engine::Ref<ClothingItem>::FromThis(view));
  }
  // With 5 views and 3 items, views 3 and 4 are hidden and kept for a heroine with more clothes.
  for (std::size_t i = items.size(); i < views.size(); ++i)
    if (ClothingItem* view = views[i].Get()) view->GetNode().SetActive(false);

  const ClothesData* selected = nullptr;
  if (CharacterChangeMediator)
    selected = type == ClothesType::Hat ? CharacterChangeMediator->CurrentHatClothesData()
                                        : CharacterChangeMediator->CurrentCostumeClothesData();
  const app::AtlasHolder* atlases = CharacterChangeMediator ? CharacterChangeMediator->AtlasHolder.get() : nullptr;
  // Bounded by both counts, because creation above may have stopped before there was a view for
  // each item.
  for (std::size_t i = 0; i < items.size() && i < views.size(); ++i) {
    ClothingItem* view = views[i].Get();
    if (!view) continue;
    const ClothesData& item = *items[i];
    if (!item.ClothesImage.empty()) view->SetImageSprite(collecting::AtlasSprite(atlases, item.ClothesImage));
    // A reused view may have been hidden for a heroine with fewer items.
    view->GetNode().SetActive(true);
    view->Index = static_cast<int>(i);
    view->ClothesType = type;
    // The lock mark also covers items that are merely unbought, not just the reserved ones.
    view->SetIsLocked(ClothesSwitcherModel && ClothesSwitcherModel->IsNotPurchasedOrLocked(item.Name));
    if (selected && item.Name == selected->Name) view->FakeToggle();
  }
}

// The index is stored before the mediator is told, so that UnlockToggledClothesItem already finds
// the new one if it is called from there. The on/off flag is not used.
void CharacterChoosePanel::OnClothesToggled(bool, int index, ClothesType type) {
  (type == ClothesType::Hat ? _lastToggledHat : _lastToggledCostume) = index;
  if (CharacterChangeMediator) CharacterChangeMediator->UpdateCurrentClothes(index, type);
}

// Without a second item or a model the flags come back incomplete, which makes the window hide OK,
// Buy and Info alike.
ClothesSelectionFlags CharacterChoosePanel::SelectionFlags(const ClothesData& item, const ClothesData* other) const {
  ClothesSelectionFlags flags;
  flags.complete = other != nullptr && ClothesSwitcherModel != nullptr;
  if (!flags.complete) return flags;
  flags.itemPurchased = ClothesSwitcherModel->IsPurchased(item.Name);
  flags.otherPurchased = ClothesSwitcherModel->IsPurchased(other->Name);
  flags.itemLocked = ClothesSwitcherModel->IsLocked(item.Name);
  flags.otherLocked = ClothesSwitcherModel->IsLocked(other->Name);
  return flags;
}

// A costume goes on the body renderer, a hat on the head renderer. A preview without a mesh
// manager is not dressed, yet prices and buttons are still updated.
void CharacterChoosePanel::SetClothesToCurrentCharacter(const ClothesData* item, engine::Node* preview) {
  if (!preview || !item) return;
  const bool costume = item->ClothesType == ClothesType::Costume;
  if (auto* manager = preview->GetComponent<app::SkinnedMeshManager>()) {
    engine::SkinnedMeshRenderer* renderer =
        costume ? manager->bodyMeshRenderer.Get() : manager->headMeshRenderer.Get();
    if (renderer)
      app::SkinnedMeshTools::Dress(*renderer, item->ClothesModel.Get(), item->ClothesMaterial, preview->GetTransform());
  }
  CharacterChooseWindow* window = ChooseWindow.Get();
  if (!window) return;
  // The other half of the outfit is the mediator's selection of the opposite type. Only the tried
  // item's price is replaced below; the other one keeps what was set earlier.
  const ClothesData* other = nullptr;
  if (CharacterChangeMediator)
    other = costume ? CharacterChangeMediator->CurrentHatClothesData() : CharacterChangeMediator->CurrentCostumeClothesData();
  (costume ? window->CostumeCurrencyData : window->HatCurrencyData) = item->GetCurrencyData();
  window->UpdateButtons(SelectionFlags(*item, other));
  window->UpdateClothesCost();
}

// Unlike SetClothesToCurrentCharacter this needs no preview and rebuilds both prices. They are
// cleared first, so that a heroine with no hat or no costume does not inherit the previous
// heroine's price.
void CharacterChoosePanel::RefreshSelection() {
  CharacterChooseWindow* window = ChooseWindow.Get();
  if (!window || !CharacterChangeMediator) return;
  const ClothesData* costume = CharacterChangeMediator->CurrentCostumeClothesData();
  const ClothesData* hat = CharacterChangeMediator->CurrentHatClothesData();
  window->CostumeCurrencyData.reset();
  window->HatCurrencyData.reset();
  if (costume) window->CostumeCurrencyData = costume->GetCurrencyData();
  if (hat) window->HatCurrencyData = hat->GetCurrencyData();
  // The braces set complete to false for a missing costume; a missing hat ends the same way
  // through SelectionFlags.
  window->UpdateButtons(costume ? SelectionFlags(*costume, hat) : ClothesSelectionFlags{false});
  window->UpdateClothesCost();
}

void CharacterChoosePanel::UnlockToggledClothesItem(ClothesType type) {
  const auto& views = type == ClothesType::Hat ? _clothingItemsHats : _clothingItemsCostumes;
  const int index = type == ClothesType::Hat ? _lastToggledHat : _lastToggledCostume;
  // The index starts at 0, so with no toggle reported yet the first view is meant; the check
  // covers an empty list and an index beyond the views.
  if (index < 0 || static_cast<std::size_t>(index) >= views.size()) return;
  if (ClothingItem* view = views[static_cast<std::size_t>(index)].Get()) view->SetIsLocked(false);
}

void CharacterChoosePanel::FakeToggleGirl(world::CharacterType character) {
  if (CharacterChooseWindow* window = ChooseWindow.Get()) window->FakeToggleGirl(character);
}

}  // namespace attic
