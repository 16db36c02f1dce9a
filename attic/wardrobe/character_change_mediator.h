#pragma once

#include <memory>
#include <vector>

#include "app/definitions/npc_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/render_texture_manager.h"
#include "app/scenes/scene_manager.h"
#include "attic/i_character_change_mediator.h"
#include "attic/wardrobe/character_choose_panel.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/ui/gui_control_id.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/i_bank_mediator.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_panel.h"

namespace attic {

// The heroine and clothes chooser of the attic: owns the ChoosePanel layer (shown only in the attic), fills
// the window with a heroine's costumes and hats around a live preview, sells the unowned ones (never the
// league-reserved ones) and on OK makes the chosen heroine and outfit the player's. Container singleton;
// main thread only.
class CharacterChangeMediator : public core::di::Injectable, public ui::IGuiPanel, public ICharacterChangeMediator {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<IClothesSwitcherModel> ClothesSwitcherModel;
  std::shared_ptr<ClothesDB> ClothesDb;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::NpcDB> NpcDb;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  engine::Ref<app::RenderTextureManager> RenderTextureManager;
  // For the bank, which may not be built: without one the chooser never waits for it.
  std::shared_ptr<core::di::Container> Container;

  world::CharacterType CharacterType = world::CharacterType::Tirelle;

  CharacterChangeMediator() = default;
  CharacterChangeMediator(const CharacterChangeMediator&) = delete;
  CharacterChangeMediator& operator=(const CharacterChangeMediator&) = delete;
  ~CharacterChangeMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::ChoosePanel; }
  // Shows the layer unless its switch is off.
  void Show() override;
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  engine::Event<>& OnCharacterChange() override { return onCharacterChange_; }
  engine::Event<>& OnConfirmWindowShown() override { return onConfirmWindowShown_; }

  int CurrentCostumeIndex() const { return _currentCostumeIndex; }
  // Wraps into the list (-1 the last, the count the first); an empty list selects nothing (-1).
  void CurrentCostumeIndex(int value) { _currentCostumeIndex = Wrap(value, _currentCostumesDatas.size()); }
  int CurrentHatIndex() const { return _currentHatIndex; }
  void CurrentHatIndex(int value) { _currentHatIndex = Wrap(value, _currentHatsDatas.size()); }
  // The selected items; null when that list is empty.
  const ClothesData* CurrentCostumeClothesData() const { return At(_currentCostumesDatas, _currentCostumeIndex); }
  const ClothesData* CurrentHatClothesData() const { return At(_currentHatsDatas, _currentHatIndex); }

  // A tap on an item of the window's lists: tries it on.
  void UpdateCurrentClothes(int index, ClothesType type);
  // Opens the window for the heroine: her lists, her worn items selected, her preview.
  void ShowGirlsChooser(world::CharacterType heroine);
  // The display-name key of the heroine shown; "" for a value that is no heroine.
  std::string GetCharacterLocKey() const;
  // OK: the outfit worn and the heroine played; nothing is saved here.
  void PickClothes();
  // Buy: asks to spend the unowned items' summed price.
  void BuyClothes();
  void OnInfoClicked();
  // The window closed: the preview back in the worn clothes, then the heroine buttons reset.
  void SetCurrentClothes();
  void OnCloseCharWindow();
  void OnConfirmWindowOpened() { onConfirmWindowShown_.Raise(); }
  void SwitchOnCharacterAvatar();
  void OnShowBank(app::CurrencyType type);
  void OnCloseBank();

  CharacterChoosePanel* Panel() const { return _choosePanel.Get(); }
  bool IsForcedDisabled() const { return _forcedDisable; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  static int Wrap(int value, std::size_t count);
  static const ClothesData* At(const std::vector<const ClothesData*>& list, int index);
  void OnTeleportComplete(app::Teleport teleport);
  void OnStateUpdated(ui::GuiControlID id, bool on);
  void OnActiveUpdated(ui::GuiControlID id, bool isActive);
  void OnWindowClosed();
  // A heroine of the window's row: the window for her, unless it already shows her.
  void OnRowHeroineToggled(world::CharacterType heroine);
  void ConfirmPurchase(bool buyHat, bool buyCostume, app::CurrencyData price);
  void SetPanelActive(bool active);
  void ResetHeroineButtons();
  engine::Node* Preview() const;
  void ShowPreview(bool shown);
  // The catalogue's entry of the heroine's worn item of that type, or null.
  const ClothesData* WornClothes(world::CharacterType heroine, ClothesType type) const;
  // Lets go of the panel, which may outlive this mediator.
  void Unsubscribe();

  engine::Event<> onCharacterChange_;
  engine::Event<> onConfirmWindowShown_;
  engine::Ref<CharacterChoosePanel> _choosePanel;
  engine::Ref<engine::Node> _panelNode;
  bool _forcedDisable = false;
  std::vector<const ClothesData*> _currentCostumesDatas;
  std::vector<const ClothesData*> _currentHatsDatas;
  int _currentCostumeIndex = -1;
  int _currentHatIndex = -1;
  std::shared_ptr<online::IBankMediator> _bankWaitedFor;
  // The alerts' continuations may outlive this mediator.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace attic
