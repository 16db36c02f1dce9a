#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "attic/wardrobe/character_choose_window.h"
#include "attic/wardrobe/clothing_item.h"
#include "attic/wardrobe/girl_switch_toggle_ui.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle_group.h"

namespace engine {
class Node;
}

namespace attic {

class CharacterChangeMediator;

// The chooser layer: the heroine buttons outside the window, the window, the preview's place and picture,
// and the item lists whose views are reused from heroine to heroine (created on demand, never destroyed).
class CharacterChoosePanel final : public engine::Behaviour {
 public:
  static constexpr float RtWindowSizeShift = 10.0f;

  engine::Event<> OnConfirmWindowShown;
  engine::Event<> OnCloseCharacterChooseWindow;
  engine::Ref<CharacterChooseWindow> ChooseWindow;
  std::shared_ptr<IClothesSwitcherModel> ClothesSwitcherModel;
  attic::CharacterChangeMediator* CharacterChangeMediator = nullptr;

  const std::vector<engine::Ref<GirlSwitchToggleUI>>& WindowOpenButtons() const { return _windowOpenButtons; }
  // The preview texture's size: the preview place's.
  glm::vec2 CharWindowSize() const;

  void ShowCharacter(const std::shared_ptr<engine::ui::Texture>& texture, const std::string& name);
  void SetActiveFalseSwitchPanel();
  // Grows the type's views from the clothes item template, hides the surplus, fills one per item of the type
  // and selects (on the next frame) the mediator's selected item.
  void UpdateSpecificTypeClothes(const std::vector<const ClothesData*>& clothes, ClothesType type);
  void UpdateCharacterClothes(const std::vector<const ClothesData*>& clothes);
  // Dresses the preview with the item, then recomputes the buttons and the plates; no preview: nothing.
  void SetClothesToCurrentCharacter(const ClothesData* item, engine::Node* preview);
  // The buttons and plates of the mediator's selected pair, whatever the views reported.
  void RefreshSelection();
  void UnlockToggledClothesItem(ClothesType type);
  void FakeToggleGirl(world::CharacterType character);

  const std::vector<engine::Ref<ClothingItem>>& Views(ClothesType type) const {
    return type == ClothesType::Hat ? _clothingItemsHats : _clothingItemsCostumes;
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnClothesToggled(bool isToggled, int index, ClothesType type);
  void CloseFromWindow() { SetActiveFalseSwitchPanel(); }
  ClothesSelectionFlags SelectionFlags(const ClothesData& item, const ClothesData* other) const;

  std::vector<engine::Ref<ClothingItem>> _clothingItemsHats;
  std::vector<engine::Ref<ClothingItem>> _clothingItemsCostumes;
  std::vector<engine::Ref<GirlSwitchToggleUI>> _windowOpenButtons;
  // Keeps the one shown heroine button on, so that a tap on it reports "on" again and opens the window.
  engine::Ref<engine::ui::ToggleGroup> _windowOpenButtonsGroup;
  engine::Ref<engine::ui::RectTransform> _contentWindow;
  engine::Ref<engine::ui::RectTransform> _rtPlace;
  engine::Ref<engine::ui::RawImage> _rtimage;
  int _lastToggledHat = 0;
  int _lastToggledCostume = 0;
  bool closeSubscribed_ = false;
};

}  // namespace attic
