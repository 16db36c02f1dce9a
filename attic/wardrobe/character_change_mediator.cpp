/*
 * Runs the attic wardrobe: it builds the choosing panel, shows or hides it by place and control
 * state, and takes a heroine's costume and hat from try-on to wearing or purchase. Initialize
 * comes first, as it creates the panel and attaches the handlers. Opening the chooser for a
 * heroine then fills two item lists and two current indices, and picking, buying and the info
 * alert work on the pair these select. During a purchase the preview is hidden behind alerts and
 * the bank, and the handlers for their closing bring it back.
 */
#include "attic/wardrobe/character_change_mediator.h"

#include <string>
#include <utility>

#include "app/localization/localization.h"
#include "app/state/teleport.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/root_extension.h"

namespace attic {

using M = CharacterChangeMediator;

// Callbacks that hold a weak copy of alive_ test whether it has expired, which happens once the
// members are destroyed. A late button click or alert answer then does nothing.
CharacterChangeMediator::~CharacterChangeMediator() {
  *alive_ = false;
  Unsubscribe();
}

void CharacterChangeMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("PlayerModel", PlayerModel);
  d("GuiControlsManager", GuiControlsManager);
  d("SceneManager", SceneManager);
  d("ClothesSwitcherModel", ClothesSwitcherModel);
  d("ClothesDb", ClothesDb);
  d("AllertHelper", AllertHelper);
  d("CurrencyModel", CurrencyModel);
  d("NpcDb", NpcDb);
  d("AtlasHolder", AtlasHolder);
  d("RenderTextureManager", RenderTextureManager);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

// The services live as long as the container that destroys this mediator (in no set order), so only the
// panel, a scene object that may outlive it, is let go of.
void CharacterChangeMediator::Unsubscribe() {
  CharacterChoosePanel* panel = _choosePanel.Get();
  if (!panel) return;
  // From here on this mirrors the panel wiring in Initialize, so a delegate added there needs its
  // counterpart here. The lambdas on the window-open buttons have no delegate to remove and rely
  // on alive_ instead.
  panel->CharacterChangeMediator = nullptr;
  panel->OnConfirmWindowShown.Unsubscribe(engine::MakeDelegate(this, &M::OnConfirmWindowOpened));
  panel->OnCloseCharacterChooseWindow.Unsubscribe(engine::MakeDelegate(this, &M::OnWindowClosed));
  if (CharacterChooseWindow* window = panel->ChooseWindow.Get()) {
    if (auto* ok = window->OkButton.Get()) ok->OnButtonClick().Unsubscribe(engine::MakeDelegate(this, &M::PickClothes));
    if (auto* buy = window->BuyButton.Get()) buy->OnButtonClick().Unsubscribe(engine::MakeDelegate(this, &M::BuyClothes));
    if (auto* info = window->InfoButton.Get())
      info->OnButtonClick().Unsubscribe(engine::MakeDelegate(this, &M::OnInfoClicked));
    for (const auto& ref : window->GirlsToggles())
      if (GirlSwitchToggleUI* toggle = ref.Get())
        toggle->OnToggleClicked().Unsubscribe(engine::MakeDelegate(this, &M::OnRowHeroineToggled));
  }
}

// Makes an index circular. With three entries, 3 becomes 0 and -1 becomes 2; any other negative
// value also lands on the last entry, so -5 gives 2 as well. An empty list gives -1, which At
// answers with null.
int CharacterChangeMediator::Wrap(int value, std::size_t count) {
  if (count == 0) return -1;
  const int n = static_cast<int>(count);
  if (value < 0) value = n - 1;
  return value % n;
}

const ClothesData* CharacterChangeMediator::At(const std::vector<const ClothesData*>& list, int index) {
  // The negative test has to come before the cast, which would turn -1 into a huge unsigned
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

// Builds the panel under the given root, wires it, and then applies the present state by calling
// the handlers directly. If the template or its panel component is missing, an error is logged and
// the teleport and control events are still subscribed to.
void CharacterChangeMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto prefab = provider ? provider->CharacterChoosePanel.Value() : nullptr;
  if (!prefab) {
    engine::Log::Error("[CharacterChangeMediator] No window template CharacterChoosePanel");
  } else if (engine::Node* node = ui::RootExtension::AddChild(&uiRoot.GetNode(), *prefab, ui::GuiPanelID::ChoosePanel)) {
    node->SetName(prefab->GetName());
    _panelNode = engine::Ref<engine::Node>::FromThis(node);
    _choosePanel = engine::Ref<CharacterChoosePanel>::FromThis(node->GetComponentInChildren<CharacterChoosePanel>(true));
    if (!_choosePanel) engine::Log::Error("[CharacterChangeMediator] The window template has no CharacterChoosePanel");
  }
  const world::CharacterType player = PlayerModel ? PlayerModel->Character() : world::CharacterType::Tirelle;
  if (CharacterChoosePanel* panel = _choosePanel.Get()) {
    panel->CharacterChangeMediator = this;
    panel->OnConfirmWindowShown.Subscribe(engine::MakeDelegate(this, &M::OnConfirmWindowOpened));
    panel->OnCloseCharacterChooseWindow.Subscribe(engine::MakeDelegate(this, &M::OnWindowClosed));
    if (CharacterChooseWindow* window = panel->ChooseWindow.Get()) {
      if (auto* ok = window->OkButton.Get()) ok->OnButtonClick().Subscribe(engine::MakeDelegate(this, &M::PickClothes));
      if (auto* buy = window->BuyButton.Get()) buy->OnButtonClick().Subscribe(engine::MakeDelegate(this, &M::BuyClothes));
      if (auto* info = window->InfoButton.Get())
        info->OnButtonClick().Subscribe(engine::MakeDelegate(this, &M::OnInfoClicked));
      for (const auto& ref : window->GirlsToggles())
        if (GirlSwitchToggleUI* toggle = ref.Get())
          toggle->OnToggleClicked().Subscribe(engine::MakeDelegate(this, &M::OnRowHeroineToggled));
    }
    ResetHeroineButtons();
    for (const auto& ref : panel->WindowOpenButtons()) {
      GirlSwitchToggleUI* button = ref.Get();
      if (!button) continue;
      // A lambda cannot be unsubscribed through a matching delegate, so it carries this weak copy
      // and returns before touching a member once the mediator is gone.
      std::weak_ptr<bool> alive = alive_;
      button->OnToggleClicked().Subscribe([this, alive](world::CharacterType heroine) {
        if (alive.expired()) return;
        ShowGirlsChooser(heroine);
        // ResetHeroineButtons leaves only the player's own button active, so the heroine clicked
        // and the one marked in the row normally agree. The clicked one stands in when there is no
        // player model.
        if (CharacterChoosePanel* shown = _choosePanel.Get())
          shown->FakeToggleGirl(PlayerModel ? PlayerModel->Character() : heroine);
      });
    }
    panel->ClothesSwitcherModel = ClothesSwitcherModel;
  }
  CharacterType = player;

  if (SceneManager) SceneManager->OnTeleportComplete() += engine::MakeDelegate(this, &M::OnTeleportComplete);
  // The event tells only of teleports to come, so the place already reached is passed in by hand.
  // Without a player model the place is EMPTY and the panel is hidden.
  OnTeleportComplete(PlayerModel ? PlayerModel->LastVisitedTeleportName() : app::Teleport::EMPTY);
  if (GuiControlsManager) {
    GuiControlsManager->StateUpdated() += engine::MakeDelegate(this, &M::OnStateUpdated);
    GuiControlsManager->ActiveUpdated() += engine::MakeDelegate(this, &M::OnActiveUpdated);
    OnStateUpdated(ui::GuiControlID::GirlsAtticSelection,
                   GuiControlsManager->GetGuiControlState(ui::GuiControlID::GirlsAtticSelection));
  }
}

void CharacterChangeMediator::SetPanelActive(bool active) {
  if (engine::Node* node = _panelNode.Get()) node->SetActive(active);
}

void CharacterChangeMediator::Show() {
  // Arriving in the attic is not enough: while the selection control is switched off, the panel
  // stays hidden.
  if (!_forcedDisable) SetPanelActive(true);
}

void CharacterChangeMediator::Hide() { SetPanelActive(false); }

void CharacterChangeMediator::OnTeleportComplete(app::Teleport teleport) {
  if (teleport == app::Teleport::TELEPORT_ATTIC)
    Show();
  else
    Hide();
}

void CharacterChangeMediator::OnStateUpdated(ui::GuiControlID id, bool on) {
  if (id != ui::GuiControlID::GirlsAtticSelection) return;
  // Remembered beyond this call, so that a later teleport into the attic does not bring the panel
  // back while the control is off.
  _forcedDisable = !on;
  SetPanelActive(on);
}

void CharacterChangeMediator::OnActiveUpdated(ui::GuiControlID id, bool isActive) {
  // This hides without setting _forcedDisable, so the next arrival in the attic can show the panel
  // again. Becoming active shows nothing by itself.
  if (id == ui::GuiControlID::GirlsAtticSelection && !isActive) Hide();
}

// Finds the catalogue entry of what the heroine has on, as opposed to what is being tried on. Each
// type other than Hat is looked up among the costumes. The result is null without a model or
// catalogue, or when she has no worn entry of that kind.
const ClothesData* CharacterChangeMediator::WornClothes(world::CharacterType heroine, ClothesType type) const {
  if (!ClothesSwitcherModel || !ClothesDb) return nullptr;
  const auto worn = type == ClothesType::Hat ? ClothesSwitcherModel->GetCurrentHat() : ClothesSwitcherModel->GetCurrentCostume();
  auto it = worn.find(heroine);
  return it != worn.end() ? ClothesDb->GetClothesData(it->second) : nullptr;
}

engine::Node* CharacterChangeMediator::Preview() const {
  const app::RenderTextureManager* manager = RenderTextureManager.Get();
  return manager ? manager->CurrentPrefab() : nullptr;
}

void CharacterChangeMediator::ShowPreview(bool shown) {
  if (app::RenderTextureManager* manager = RenderTextureManager.Get()) manager->ShowRenderTexture(shown);
}

// Starts a fresh selection for one heroine. The preview is created from her worn clothes, the
// lists are rebuilt from the catalogue, and the indices are set to the worn pair before the panel
// is filled. Without a panel the lists and indices are still updated.
void CharacterChangeMediator::ShowGirlsChooser(world::CharacterType heroine) {
  CharacterType = heroine;
  const ClothesData* costume = WornClothes(heroine, ClothesType::Costume);
  const ClothesData* hat = WornClothes(heroine, ClothesType::Hat);
  CharacterChoosePanel* panel = _choosePanel.Get();
  std::shared_ptr<engine::RenderTexture> texture;
  if (app::RenderTextureManager* manager = RenderTextureManager.Get()) {
    // A worn item the catalogue lacks leaves that part of the preview undressed.
    static const ClothesData nothingWorn;
    texture = manager->CreateRenderTexture(heroine, costume ? *costume : nothingWorn, hat ? *hat : nothingWorn,
                                           panel ? panel->CharWindowSize() : glm::vec2(0.0f));
  }
  // The lists point at the catalogue's own entries instead of copying them, so they hold only as
  // long as those entries stay in place.
  _currentCostumesDatas.clear();
  _currentHatsDatas.clear();
  std::vector<const ClothesData*> all;
  if (ClothesDb)
    for (const ClothesData& data : ClothesDb->ClothesDatas) {
      if (data.Character != heroine) continue;
      if (data.ClothesType == ClothesType::Costume) _currentCostumesDatas.push_back(&data);
      if (data.ClothesType == ClothesType::Hat) _currentHatsDatas.push_back(&data);
    }
  all.insert(all.end(), _currentCostumesDatas.begin(), _currentCostumesDatas.end());
  all.insert(all.end(), _currentHatsDatas.begin(), _currentHatsDatas.end());
  // Items are matched by name and the first match counts: a worn hat that is third in the list
  // gives 2. A null item or one not in the list gives -1.
  auto position = [](const std::vector<const ClothesData*>& list, const ClothesData* item) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (item && list[i]->Name == item->Name) return static_cast<int>(i);
    return -1;
  };
  CurrentCostumeIndex(position(_currentCostumesDatas, costume));
  CurrentHatIndex(position(_currentHatsDatas, hat));
  if (!panel) return;
  panel->UpdateSpecificTypeClothes(all, ClothesType::Hat);
  panel->UpdateSpecificTypeClothes(all, ClothesType::Costume);
  // When no translation is found, the key itself serves as the caption.
  panel->ShowCharacter(texture, app::Localization::Get(GetCharacterLocKey()).value_or(GetCharacterLocKey()));
  // Reused views that were already selected report nothing, and opening shows OK: the buttons and plates
  // follow the selected pair from here.
  panel->RefreshSelection();
}

void CharacterChangeMediator::OnRowHeroineToggled(world::CharacterType heroine) {
  // Marking the shown heroine in the row reports her once more; the window already shows her.
  CharacterChoosePanel* panel = _choosePanel.Get();
  CharacterChooseWindow* window = panel ? panel->ChooseWindow.Get() : nullptr;
  // The window must also be open for the report to be dropped. With a closed window the same
  // heroine passes, so her chooser can be opened again.
  if (window && window->GetNode().ActiveSelf() && heroine == CharacterType) return;
  ShowGirlsChooser(heroine);
}

// The key is the name in the heroine's NPC entry. It is empty for a character outside these four,
// and also when the NPC table or the entry is missing.
std::string CharacterChangeMediator::GetCharacterLocKey() const {
  using world::InteractiveObjectID;
  InteractiveObjectID id{};
  switch (CharacterType) {
    case world::CharacterType::Tirelle: id = InteractiveObjectID::NPC_Tirelle; break;
    case world::CharacterType::Ebrith: id = InteractiveObjectID::NPC_Ebrith; break;
    case world::CharacterType::Olvane: id = InteractiveObjectID::NPC_Olvane; break;
    case world::CharacterType::Idrel: id = InteractiveObjectID::NPC_Idrel; break;
    default: return "";
  }
  const app::NpcDef* npc = NpcDb ? NpcDb->Get(id) : nullptr;
  return npc ? npc->Name : "";
}

// Moves the selection of one kind and tries that item on, while the other kind keeps its index.
// The item is read back after the index is set, so the panel gets what the index resolves to. The
// worn clothes change only in PickClothes.
void CharacterChangeMediator::UpdateCurrentClothes(int index, ClothesType type) {
  CharacterChoosePanel* panel = _choosePanel.Get();
  if (type == ClothesType::Hat) {
    CurrentHatIndex(index);
    if (panel) panel->SetClothesToCurrentCharacter(CurrentHatClothesData(), Preview());
  } else if (type == ClothesType::Costume) {
    CurrentCostumeIndex(index);
    if (panel) panel->SetClothesToCurrentCharacter(CurrentCostumeClothesData(), Preview());
  }
}

void CharacterChangeMediator::PickClothes() {
  const ClothesData* costume = CurrentCostumeClothesData();
  const ClothesData* hat = CurrentHatClothesData();
  // An outfit is set as a whole: if either half has no selection, nothing changes and the panel
  // stays open.
  if (!costume || !hat) return;
  if (ClothesSwitcherModel) {
    ClothesSwitcherModel->SetClothes(costume->Name);
    ClothesSwitcherModel->SetClothes(hat->Name);
  }
  // The heroine comes from the costume, so confirming an outfit for another heroine also makes her
  // the player's character.
  if (PlayerModel) PlayerModel->Character(costume->Character);
  engine::Log::Info("New clothes is set!");
  if (app::RenderTextureManager* manager = RenderTextureManager.Get()) manager->RemoveRenderTexture();
  if (CharacterChoosePanel* panel = _choosePanel.Get()) panel->SetActiveFalseSwitchPanel();
  // Raised last, so listeners find the new clothes and character already set and the preview
  // removed.
  onCharacterChange_.Raise();
}

void CharacterChangeMediator::BuyClothes() {
  const ClothesData* costume = CurrentCostumeClothesData();
  const ClothesData* hat = CurrentHatClothesData();
  if (!costume || !hat || !ClothesSwitcherModel || !AllertHelper) return;
  const bool buyHat = !ClothesSwitcherModel->IsPurchased(hat->Name);
  const bool buyCostume = !ClothesSwitcherModel->IsPurchased(costume->Name);
  // League-reserved items are won, never sold.
  if ((buyHat && ClothesSwitcherModel->IsLocked(hat->Name)) ||
      (buyCostume && ClothesSwitcherModel->IsLocked(costume->Name)) || (!buyHat && !buyCostume))
    return;
  // Only pieces not yet owned are charged. With an owned costume and an unbought hat, the price is
  // the hat's alone; with both unbought, the two are added into one price.
  app::CurrencyData price;
  if (buyHat) price = price + hat->GetCurrencyData();
  if (buyCostume) price = price + costume->GetCurrencyData();
  ShowPreview(false);
  AllertHelper->AddAllertClosed(engine::MakeDelegate(this, &M::SwitchOnCharacterAvatar));
  std::weak_ptr<bool> alive = alive_;
  // The flags and the price are captured by value because the answer can come after this method
  // has returned. ConfirmPurchase then charges the price the player was shown.
  AllertHelper->ShowDoubleSpendCurrencyAlert(price, [this, alive, buyHat, buyCostume, price] {
    if (!alive.expired()) ConfirmPurchase(buyHat, buyCostume, price);
  });
}

// Tests the balance again at the moment of the answer. If either currency falls short, nothing is
// spent and the bank is offered, naming Hard when both are short. Otherwise the whole price is
// spent in one call before the pieces are handed over.
void CharacterChangeMediator::ConfirmPurchase(bool buyHat, bool buyCostume, app::CurrencyData price) {
  if (!CurrencyModel || !ClothesSwitcherModel) return;
  const bool hardShort = CurrencyModel->GetCurrentCurrency(app::CurrencyType::Hard) < price.Hard();
  const bool softShort = CurrencyModel->GetCurrentCurrency(app::CurrencyType::Soft) < price.Soft();
  if (hardShort || softShort) {
    ShowPreview(false);
    if (AllertHelper) {
      // BuyClothes attached this handler too, and it may or may not have run by now. Removing it
      // before adding leaves exactly one subscription in both cases; the bank handler below gets
      // the same treatment.
      AllertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &M::SwitchOnCharacterAvatar));
      AllertHelper->AddAllertClosed(engine::MakeDelegate(this, &M::SwitchOnCharacterAvatar));
      AllertHelper->OnBankMediatorShow() -= engine::MakeDelegate(this, &M::OnShowBank);
      AllertHelper->OnBankMediatorShow() += engine::MakeDelegate(this, &M::OnShowBank);
      AllertHelper->ShowAllertToBank(hardShort ? app::CurrencyType::Hard : app::CurrencyType::Soft);
    }
    return;
  }
  CurrencyModel->SpendCurrency(price);
  CharacterChoosePanel* panel = _choosePanel.Get();
  const ClothesData* hat = CurrentHatClothesData();
  const ClothesData* costume = CurrentCostumeClothesData();
  if (buyHat && hat) {
    if (panel) panel->UnlockToggledClothesItem(ClothesType::Hat);
    // The purchase is recorded before the try-on, so that buttons updated by the try-on find the
    // piece owned.
    ClothesSwitcherModel->BuyClothes(hat->Name);
    if (panel) panel->SetClothesToCurrentCharacter(hat, Preview());
  }
  if (buyCostume && costume) {
    if (panel) panel->UnlockToggledClothesItem(ClothesType::Costume);
    ClothesSwitcherModel->BuyClothes(costume->Name);
    if (panel) panel->SetClothesToCurrentCharacter(costume, Preview());
  }
  // Without a preview the try-ons above changed nothing: the buttons follow the bought pair all the same.
  if (panel && !Preview()) panel->RefreshSelection();
  ShowPreview(true);
}

// Detaches itself, so it serves one closing, and each alert that hides the preview has to attach
// it again.
void CharacterChangeMediator::SwitchOnCharacterAvatar() {
  if (AllertHelper) AllertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &M::SwitchOnCharacterAvatar));
  ShowPreview(true);
}

// Also good for one use per offer. The bank is looked up only now, and if none is registered the
// preview is left as it is.
void CharacterChangeMediator::OnShowBank(app::CurrencyType) {
  if (AllertHelper) AllertHelper->OnBankMediatorShow() -= engine::MakeDelegate(this, &M::OnShowBank);
  std::shared_ptr<online::IBankMediator> bank = Container ? Container->TryResolve<online::IBankMediator>() : nullptr;
  if (!bank) return;
  ShowPreview(false);
  // A bank still being waited for is released first. Even if the new one is the same object,
  // OnCloseBank ends up attached once.
  if (_bankWaitedFor) _bankWaitedFor->OnHide() -= engine::MakeDelegate(this, &M::OnCloseBank);
  _bankWaitedFor = std::move(bank);
  _bankWaitedFor->OnHide() += engine::MakeDelegate(this, &M::OnCloseBank);
}

void CharacterChangeMediator::OnCloseBank() {
  if (_bankWaitedFor) _bankWaitedFor->OnHide() -= engine::MakeDelegate(this, &M::OnCloseBank);
  // The shared pointer keeps the bank alive while its closing is awaited. It is dropped after the
  // unsubscribe, which still needs the object.
  _bankWaitedFor.reset();
  ShowPreview(true);
}

void CharacterChangeMediator::OnInfoClicked() {
  if (!AllertHelper || !ClothesSwitcherModel) return;
  const ClothesData* costume = CurrentCostumeClothesData();
  const ClothesData* hat = CurrentHatClothesData();
  auto lockedUnbought = [this](const ClothesData* item) {
    return item && ClothesSwitcherModel->IsLocked(item->Name) && !ClothesSwitcherModel->IsPurchased(item->Name);
  };
  // The league of the reserved item not yet won, the costume's when both are.
  const ClothesData* named = lockedUnbought(costume) ? costume : lockedUnbought(hat) ? hat : costume;
  // Null is left only when no costume is selected and the hat is not a reserved one still to be
  // won.
  if (!named) return;
  AllertHelper->ShowSimpleLeagueAlert("SCRIPTABLE_TEXTDB_TEXT_LEGUE_REQUIREMENT", named->LeagueToUnlock);
}

void CharacterChangeMediator::OnWindowClosed() {
  // The worn clothes go back on while the preview still exists, since the next call removes it.
  SetCurrentClothes();
  OnCloseCharWindow();
}

// Undoes try-ons that were not confirmed by dressing the preview in what the switcher model says
// is worn. The costume list holds a single heroine's items, so its first entry tells whose clothes
// to restore; an empty list leaves nothing to do.
void CharacterChangeMediator::SetCurrentClothes() {
  if (_currentCostumesDatas.empty()) return;
  const world::CharacterType heroine = _currentCostumesDatas.front()->Character;
  CharacterChoosePanel* panel = _choosePanel.Get();
  engine::Node* preview = Preview();
  if (!panel || !preview) return;
  panel->SetClothesToCurrentCharacter(WornClothes(heroine, ClothesType::Costume), preview);
  panel->SetClothesToCurrentCharacter(WornClothes(heroine, ClothesType::Hat), preview);
}

// Shows just the open button of the player's heroine and puts it in the toggled state. It runs at
// setup and again after the window closes, because the player's heroine may have changed in
// between.
void CharacterChangeMediator::ResetHeroineButtons() {
  CharacterChoosePanel* panel = _choosePanel.Get();
  if (!panel) return;
  const world::CharacterType player = PlayerModel ? PlayerModel->Character() : world::CharacterType::Tirelle;
  for (const auto& ref : panel->WindowOpenButtons()) {
    GirlSwitchToggleUI* button = ref.Get();
    if (!button) continue;
    const bool mine = button->Character() == player;
    button->SetActive(mine);
    if (mine) button->ForceToggle();
  }
}

void CharacterChangeMediator::OnCloseCharWindow() {
  if (app::RenderTextureManager* manager = RenderTextureManager.Get()) manager->RemoveRenderTexture();
  ResetHeroineButtons();
}

}  // namespace attic
