// The heroine and clothes chooser over the packaged chooser template and the real alerts: opening, trying
// on, buying, the league notice, OK and the layer's visibility.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/render_texture_manager.h"
#include "attic/scene_components.h"
#include "attic/wardrobe/character_change_mediator.h"
#include "attic/wardrobe/character_choose_panel.h"
#include "engine/render/camera.h"
#include "engine/stand_in_components.h"
#include "online/i_bank_mediator.h"
#include "ui/localize.h"
#include "ui/windows_fixture.h"
#include "world/fake_scene_manager.h"

namespace attic {
namespace {

using world::CharacterType;

// A wardrobe over sets the test fills; every purchase counts as one save.
struct ChooserWardrobe final : IClothesSwitcherModel {
  // The maps give the worn item by heroine and the sets are looked up by item name. The two
  // vectors keep the order of the calls: what was put on goes to set, what was bought to saved.
  core::OrderedMap<CharacterType, std::string> costumes, hats;
  std::set<std::string> purchased, locked;
  std::vector<std::string> set, saved;

  // Records the name and nothing more: the worn maps stay as the test filled them and no event is
  // raised, so a test that dresses a heroine must check set rather than the current costume.
  void SetClothes(const std::string& name) override { set.push_back(name); }
  // Ownership changes before the call returns, so a caller that asks IsPurchased straight
  // afterwards gets true. OnClothesBought is not raised, so the views cannot rely on it here.
  void BuyClothes(const std::string& name) override {
    purchased.insert(name);
    saved.push_back(name);
  }
  bool IsPurchased(const std::string& name) const override { return purchased.count(name) != 0; }
  bool IsLocked(const std::string& name) const override { return locked.count(name) != 0; }
  // A locked item counts even when it has been purchased. T_C0 gives false, T_C1 gives true for
  // want of a purchase, and T_CL gives true on both grounds.
  bool IsNotPurchasedOrLocked(const std::string& name) const override { return !IsPurchased(name) || IsLocked(name); }
  core::OrderedMap<CharacterType, std::string> GetCurrentCostume() const override { return costumes; }
  core::OrderedMap<CharacterType, std::string> GetCurrentHat() const override { return hats; }
  std::vector<std::string> GetAllPurchasedClothes() const override { return {purchased.begin(), purchased.end()}; }
  engine::Event<>& OnClothesChanged() override { return changed_; }
  engine::Event<std::string>& OnClothesBought() override { return bought_; }
  engine::Event<CharacterType>& OnClothesSet() override { return set_; }

 private:
  engine::Event<> changed_;
  engine::Event<std::string> bought_;
  engine::Event<CharacterType> set_;
};

// Show does nothing, so the bank never closes by itself; a test raises hide when it wants the bank
// to have closed.
struct ChooserBank final : online::IBankMediator {
  void SetStartTabs(app::CurrencyType) override {}
  void Show() override {}
  engine::Event<>& OnHide() override { return hide; }
  engine::Event<>& PurchaseCompleteSuccess() override { return success; }
  engine::Event<> hide, success;
};

// A price of 0 and 0 with no league describes a starting item; the league argument is what turns a
// free item into a reward.
ClothesData Item(const char* name, CharacterType heroine, ClothesType type, int hard, int soft,
                 app::LeagueNames league = app::LeagueNames::None) {
  ClothesData data;
  data.Name = name;
  data.Character = heroine;
  data.ClothesType = type;
  data.CostHard = hard;
  data.CostSoft = soft;
  data.LeagueToUnlock = league;
  return data;
}

constexpr const char* kPanel = "NewGuiRoot(Clone)/ChoosePanel/CharacterChoosePanel";
constexpr const char* kWindow = "NewGuiRoot(Clone)/ChoosePanel/CharacterChoosePanel/Window";

// Each test gets its own wardrobe, catalogue, wallet and interface, built in the constructor and
// already standing in the attic. The shared pointers are kept here as well as in the container, so
// a test can change or read the very objects the mediator works with.
struct CharacterChangeMediatorTest : ui::testing::WindowsFixture, ::testing::Test {
  std::shared_ptr<ChooserWardrobe> wardrobe = std::make_shared<ChooserWardrobe>();
  std::shared_ptr<ClothesDB> catalogue = std::make_shared<ClothesDB>();
  std::shared_ptr<world::testing::FakeSceneManager> scenes = std::make_shared<world::testing::FakeSceneManager>();
  std::shared_ptr<ChooserBank> bank = std::make_shared<ChooserBank>();
  std::shared_ptr<app::CurrencyModel> currency;
  app::RenderTextureManager* textures = nullptr;
  engine::Camera* previewCamera = nullptr;
  CharacterChangeMediator* mediator = nullptr;

  // The order matters. Component types are registered before nodes use them, and the wardrobe,
  // scenes, bank and textures go into the container before StartInterface and before the mediator
  // is resolved. The arrival comes last, when the mediator can already react to it.
  CharacterChangeMediatorTest() {
    engine::RegisterStandInComponents();
    attic::RegisterSceneComponents();
    provider->CharacterChoosePanel = app::NodeCacheLink("Prefabs/UI/CharacterChoosePanel");
    provider->ClothesItem = engine::AssetRef<engine::Template>("Prefabs/UI/ClothesItem");
    // The pairs carry pointers to the provider's own link fields, so assigning through link fills
    // the provider itself and not a copy in the list.
    for (auto [link, path] : {std::pair{&provider->_tirelleAtticPrefab, "Prefabs/Characters/TirelleAttic"},
                              std::pair{&provider->_ebrithAtticPrefab, "Prefabs/Characters/EbrithAttic"},
                              std::pair{&provider->_olvaneAtticPrefab, "Prefabs/Characters/OlvaneAttic"},
                              std::pair{&provider->_idrelAtticPrefab, "Prefabs/Characters/IdrelAttic"}})
      *link = app::NodeCacheLink(path);
    auto player = container.Resolve<app::PlayerModel>();
    player->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);

    // These two node names form the path under which the texture manager is registered as a scene
    // object further down; a renamed node would no longer be found there.
    engine::Node* monitor = world.CreateNode("NonGuiRoot");
    textures = world.CreateNode("CharTextureMonitor", monitor)->AddComponent<app::RenderTextureManager>();
    engine::Node* cameraNode = world.CreateNode("Camera", &textures->GetNode());
    previewCamera = cameraNode->AddComponent<engine::Camera>();
    // The camera starts switched off, so a test that finds it active knows that opening the
    // chooser turned it on.
    cameraNode->SetActive(false);
    textures->_camera = engine::Ref<engine::Camera>::FromThis(previewCamera);
    textures->PlayerModel = player;

    // Tirelle wears C0 and H0; C1 and H1 are for sale, CL and HL are league rewards.
    catalogue->ClothesDatas = {
        Item("T_C0", CharacterType::Tirelle, ClothesType::Costume, 0, 0),
        Item("T_C1", CharacterType::Tirelle, ClothesType::Costume, 0, 100),
        Item("T_CL", CharacterType::Tirelle, ClothesType::Costume, 0, 0, app::LeagueNames::Gold),
        Item("T_H0", CharacterType::Tirelle, ClothesType::Hat, 0, 0),
        Item("T_H1", CharacterType::Tirelle, ClothesType::Hat, 5, 0),
        Item("T_HL", CharacterType::Tirelle, ClothesType::Hat, 0, 0, app::LeagueNames::Silver),
        Item("E_C0", CharacterType::Ebrith, ClothesType::Costume, 0, 0),
        Item("E_C1", CharacterType::Ebrith, ClothesType::Costume, 0, 40),
        Item("E_C2", CharacterType::Ebrith, ClothesType::Costume, 0, 60),
        Item("E_C3", CharacterType::Ebrith, ClothesType::Costume, 0, 80),
        Item("E_C4", CharacterType::Ebrith, ClothesType::Costume, 0, 90),
        Item("E_H0", CharacterType::Ebrith, ClothesType::Hat, 0, 0),
    };
    // The worn names must match catalogue entries of the same heroine, since opening selects by
    // them. Olvane and Idrel are left out on purpose of the tests: they have neither worn items
    // nor entries.
    wardrobe->costumes[CharacterType::Tirelle] = "T_C0";
    wardrobe->hats[CharacterType::Tirelle] = "T_H0";
    wardrobe->costumes[CharacterType::Ebrith] = "E_C0";
    wardrobe->hats[CharacterType::Ebrith] = "E_H0";
    // E_C1 is owned although it has a price, which lets a test put on something new and press OK
    // without buying first.
    wardrobe->purchased = {"T_C0", "T_H0", "E_C0", "E_H0", "E_C1"};
    // The two league rewards are locked and also missing from purchased, so they count as neither
    // owned nor for sale.
    wardrobe->locked = {"T_CL", "T_HL"};

    container.RegisterSceneObject<app::RenderTextureManager>("NonGuiRoot/CharTextureMonitor");
    container.RegisterInstance<IClothesSwitcherModel>(wardrobe);
    container.RegisterInstance(catalogue);
    container.RegisterInstance<app::ISceneManager>(scenes);
    container.RegisterInstance<online::IBankMediator>(bank);
    container.RegisterInstance(std::make_shared<app::AtlasHolder>());
    container.RegisterSingleton<app::CurrencyModel>();
    ui::RegisterPanel<CharacterChangeMediator, ICharacterChangeMediator>(container, ui::GuiPanelID::ChoosePanel);
    currency = container.Resolve<app::CurrencyModel>();
    // The layer needs this switch on as well as the attic scene; with it off, the arrival below
    // would leave the panel hidden.
    Get<ui::GuiControlsManager>().SetGuiControlState(ui::GuiControlID::GirlsAtticSelection, true);
    StartInterface();
    mediator = container.Resolve<CharacterChangeMediator>().get();
    // The layer shows in the attic only.
    scenes->Arrive(app::Teleport::TELEPORT_ATTIC);
  }

  CharacterChoosePanel& Panel() { return *mediator->Panel(); }
  CharacterChooseWindow& Window() { return *Panel().ChooseWindow; }
  // The index is the position among the heroine's items of that type in catalogue order: for
  // Tirelle, costume 0 is T_C0, 1 is T_C1 and 2 is T_CL. It is not checked against the number of
  // views.
  ClothingItem& View(ClothesType type, int i) { return *Panel().Views(type)[static_cast<std::size_t>(i)]; }
  // A tap on an item as its toggle reports it.
  void TryOn(ClothesType type, int i) { View(type, i).Toggle()->SetIsOn(true); }
  // As the heroine button opens it: the window for her, her toggle marked in the row.
  void Open(CharacterType heroine) {
    mediator->ShowGirlsChooser(heroine);
    Panel().FakeToggleGirl(heroine);
    // An item view acts on a fake toggle only on the next frame, so a test that reads the
    // selection right after opening needs this one to pass.
    Frame();
  }
  // Sets exact amounts whatever was there before by spending the whole balance first. After 10 and
  // 50, Wallet(2, 500) spends 10 and 50 and then gains 2 and 500. These spends raise the
  // currency's events too, so count spends only after calling it.
  void Wallet(int hard, int soft) {
    currency->SpendCurrency(app::CurrencyData(currency->GetCurrentCurrency(app::CurrencyType::Hard),
                                              currency->GetCurrentCurrency(app::CurrencyType::Soft)));
    currency->GainCurrency(hard, app::CurrencyType::Hard);
    currency->GainCurrency(soft, app::CurrencyType::Soft);
  }
  // Closes the open alert by its one button or its close button.
  void CloseAlert() {
    // The loop stops after the first active button, because that tap closes the alert and the
    // other button must not be tapped after it. A failed ASSERT here leaves this helper only, not
    // the test that called it; the check of OpenAlert then reports an alert that is still open.
    for (const char* button : {"OneButton", "CloseButton"})
      if (IsActive(AlertButton(button))) {
        ASSERT_TRUE(driver.Tap(AlertButton(button)));
        break;
      }
    EXPECT_EQ(OpenAlert(), "");
  }
  // Compares all three buttons at once, so a test that expects one of them also proves that the
  // other two are hidden.
  bool Buttons(bool ok, bool buy, bool info) {
    return Window().IsOkButtonActive() == ok && Window().IsBuyButtonActive() == buy &&
           Window().IsInfoButtonActive() == info;
  }
};

TEST_F(CharacterChangeMediatorTest, OpeningSelectsTheWornItemsAndShowsThePreviewAndTheButtonsOfThatPair) {
  ASSERT_NE(mediator->Panel(), nullptr);
  // The subscription comes before Open, since the event is raised while the window is being
  // opened.
  int shown = 0;
  mediator->OnConfirmWindowShown().Subscribe([&shown] { ++shown; });
  Open(CharacterType::Tirelle);
  EXPECT_TRUE(IsActive(kWindow));
  EXPECT_EQ(shown, 1);
  ASSERT_NE(textures->CurrentPrefab(), nullptr);
  EXPECT_TRUE(previewCamera->GetNode().ActiveSelf());
  // The selection comes from the wardrobe's worn names; both items are owned, which is why OK is
  // the one button shown.
  EXPECT_EQ(mediator->CurrentCostumeClothesData()->Name, "T_C0");
  EXPECT_EQ(mediator->CurrentHatClothesData()->Name, "T_H0");
  // League rewards get views too: T_C0, T_C1 and T_CL make three, and the hats likewise.
  EXPECT_EQ(Panel().Views(ClothesType::Costume).size(), 3u);
  EXPECT_EQ(Panel().Views(ClothesType::Hat).size(), 3u);
  EXPECT_TRUE(View(ClothesType::Costume, 0).Toggle()->IsOn());
  EXPECT_TRUE(View(ClothesType::Hat, 0).Toggle()->IsOn());
  EXPECT_TRUE(Buttons(true, false, false));
  EXPECT_EQ(mediator->GetCharacterLocKey(), app::DefinitionAsset::Load<app::NpcDB>("Definitions/NpcDB")
                                                ->Get(world::InteractiveObjectID::NPC_Tirelle)
                                                ->Name);
}

TEST_F(CharacterChangeMediatorTest, BuyingAnUnownedHatAndCostumeSpendsTheSumOnceSavesTwiceAndThenAllowsOk) {
  Wallet(50, 500);
  Open(CharacterType::Tirelle);
  // T_C1 costs 100 soft and T_H1 costs 5 hard, so the pair needs both currencies and the window
  // shows each sum apart.
  TryOn(ClothesType::Costume, 1);
  TryOn(ClothesType::Hat, 1);
  // The lock on the view marks an item that is not owned; T_C1 is not in the wardrobe's locked
  // set.
  EXPECT_TRUE(View(ClothesType::Costume, 1).IsLocked());
  EXPECT_TRUE(Buttons(false, true, false));
  EXPECT_EQ(Window().CostHardText->GetText(), "5");
  EXPECT_EQ(Window().CostSoftText->GetText(), "100");

  int spends = 0;
  // Subscribed after Wallet, so that the spends which empty the old balance are not counted.
  currency->OnSpendCurrency.Subscribe([&spends](app::CurrencyType, std::int32_t) { ++spends; });
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Buy"));
  // The preview is hidden while the question is on the screen and comes back once the purchase is
  // done.
  EXPECT_FALSE(previewCamera->GetNode().ActiveSelf());
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  // 50 less 5 leaves 45 and 500 less 100 leaves 400: each part is taken once although two items
  // are bought.
  EXPECT_EQ(currency->GetCurrentCurrency(app::CurrencyType::Hard), 45);
  EXPECT_EQ(currency->GetCurrentCurrency(app::CurrencyType::Soft), 400);
  EXPECT_EQ(spends, 2);  // one spend of a two-part price reports each part
  // The hat is bought before the costume, and the comparison of the vectors depends on that order.
  EXPECT_EQ(wardrobe->saved, (std::vector<std::string>{"T_H1", "T_C1"}));
  EXPECT_FALSE(View(ClothesType::Costume, 1).IsLocked());
  EXPECT_FALSE(View(ClothesType::Hat, 1).IsLocked());
  // The same pair is now owned, so the buttons are worked out again without reopening the window.
  EXPECT_TRUE(Buttons(true, false, false));
  EXPECT_TRUE(previewCamera->GetNode().ActiveSelf());
}

TEST_F(CharacterChangeMediatorTest, AShortBalanceShowsTheAlertOfTheShortCurrencyAndBuysNothing) {
  struct Case {
    int hard, soft;
    const char* alert;
  };
  // 5 hard + 100 soft against 10 hard and 50 soft: the coins are short, not the gems.
  for (const Case& c : {Case{10, 50, "SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS"}, Case{2, 500, "SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWGEMS"}}) {
    // The second row has coins enough, 500 against 100, but 2 hard against 5. Either way one part
    // could be paid, and yet nothing may be taken.
    Wallet(c.hard, c.soft);
    // Reopening puts the selection back on the worn pair, so the two taps below are real changes
    // in the second row too.
    Open(CharacterType::Tirelle);
    TryOn(ClothesType::Costume, 1);
    TryOn(ClothesType::Hat, 1);
    ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Buy"));
    ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
    // The short balance is noticed after the confirmation, not on Buy: the question is asked first
    // and this alert takes its place.
    EXPECT_EQ(OpenAlert(), Text(c.alert)) << c.alert;
    EXPECT_TRUE(wardrobe->saved.empty());
    EXPECT_EQ(currency->GetCurrentCurrency(app::CurrencyType::Soft), c.soft);
    EXPECT_TRUE(View(ClothesType::Hat, 1).IsLocked());
    // The alert has to go before the next row opens the chooser again; its closing is also what
    // brings the preview back.
    CloseAlert();
    EXPECT_TRUE(previewCamera->GetNode().ActiveSelf()) << c.alert;
  }
}

TEST_F(CharacterChangeMediatorTest, TheBankRoadHidesThePreviewUntilTheBankCloses) {
  // With nothing in the wallet, the 100 coins for T_C1 are short, which leads to the alert that
  // offers the bank.
  Wallet(0, 0);
  Open(CharacterType::Tirelle);
  TryOn(ClothesType::Costume, 1);
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Buy"));
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  // The helper's event is raised directly instead of through a button of the alert; the mediator
  // hears the same signal and starts to wait for the bank to hide.
  Get<ui::AllertHelper>().OnBankMediatorShow().Raise(app::CurrencyType::Soft);
  EXPECT_FALSE(previewCamera->GetNode().ActiveSelf());
  bank->hide.Raise();
  EXPECT_TRUE(previewCamera->GetNode().ActiveSelf());
  // Once only: a later hide of the bank finds no chooser waiting.
  textures->ShowRenderTexture(false);
  bank->hide.Raise();
  EXPECT_FALSE(previewCamera->GetNode().ActiveSelf());
}

TEST_F(CharacterChangeMediatorTest, LeagueItemsAreNeverSoldAndInfoNamesTheLeagueNotYetWon) {
  struct Case {
    const char* label;
    int costume, hat;
    bool ok, buy, info;
    app::LeagueNames league;
  };
  // Index 2 is the league reward in both lists: T_CL for Gold and T_HL for Silver. With both on,
  // the costume's league is the one named, so the last row expects Gold. One reward is enough to
  // rule out Buy even if the other item is owned.
  const Case cases[] = {
      {"league costume, owned hat", 2, 0, false, false, true, app::LeagueNames::Gold},
      {"owned costume, league hat", 0, 2, false, false, true, app::LeagueNames::Silver},
      {"both league items", 2, 2, false, false, true, app::LeagueNames::Gold},
  };
  for (const Case& c : cases) {
    Open(CharacterType::Tirelle);
    TryOn(ClothesType::Costume, c.costume);
    TryOn(ClothesType::Hat, c.hat);
    EXPECT_TRUE(Buttons(c.ok, c.buy, c.info)) << c.label;
    // Buy re-checks: nothing is asked, spent or granted.
    mediator->BuyClothes();
    EXPECT_EQ(OpenAlert(), "") << c.label;
    EXPECT_TRUE(wardrobe->saved.empty()) << c.label;
    ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Info")) << c.label;
    const std::string league = app::LeagueNamesExtension::GetLocalizedName(c.league, ui::Localize);
    // An empty name would be found in any text, so the search below would pass without proving
    // anything.
    ASSERT_FALSE(league.empty()) << c.label;
    EXPECT_NE(OpenAlert().find(league), std::string::npos) << c.label << ": " << OpenAlert();
    CloseAlert();
  }
}

TEST_F(CharacterChangeMediatorTest, OkWithAnotherHeroineMakesHerThePlayersAndTheWindowStaysClosed) {
  auto player = container.Resolve<app::PlayerModel>();
  int changes = 0;
  mediator->OnCharacterChange().Subscribe([&changes] { ++changes; });
  Open(CharacterType::Ebrith);
  // E_C1 is already owned, so the pair can be accepted at once.
  TryOn(ClothesType::Costume, 1);
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Ok"));
  // A few frames go by before the checks, so that work left for later frames is included and a
  // window that came back would be noticed.
  Frame(3);
  EXPECT_EQ(player->Character(), CharacterType::Ebrith);
  // Both items are set, costume first, even though the hat is the one she wore already.
  EXPECT_EQ(wardrobe->set, (std::vector<std::string>{"E_C1", "E_H0"}));
  // One event for the whole change, not one for each item and another for the heroine.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Logged(engine::LogLevel::Info, "New clothes is set!"), 1u);
  EXPECT_FALSE(IsActive(kWindow));
  // The preview's prefab is dropped with the window and not merely hidden.
  EXPECT_EQ(textures->CurrentPrefab(), nullptr);
  // Only her button stays, on.
  for (const auto& button : Panel().WindowOpenButtons())
    EXPECT_EQ(button->IsActive(), button->Character() == CharacterType::Ebrith);
  EXPECT_TRUE(Panel().WindowOpenButtons()[1]->Toggle()->IsOn());
}

TEST_F(CharacterChangeMediatorTest, TheIndexesWrapAndAnEmptyListSelectsNothing) {
  Open(CharacterType::Ebrith);
  struct Case {
    int value, expected;
  };
  // Ebrith has five costumes, so the valid indexes are 0 to 4. Past the end the value wraps by the
  // count: 5 gives 0 and 7 gives 2. Below zero it goes to the last one however far down it is: -1
  // and -5 both give 4, where a plain modulo would turn -5 into 0.
  for (const Case& c : {Case{5, 0}, Case{-1, 4}, Case{-5, 4}, Case{7, 2}, Case{3, 3}}) {
    mediator->CurrentCostumeIndex(c.value);
    EXPECT_EQ(mediator->CurrentCostumeIndex(), c.expected) << c.value;
  }
  // Olvane has nothing in this catalogue: nothing selected, no button, nothing dressed on closing.
  Open(CharacterType::Olvane);
  mediator->CurrentCostumeIndex(3);
  // With an empty list any index becomes -1, which has to be handled before dividing by the count;
  // the data is then null, and callers must be ready for that.
  EXPECT_EQ(mediator->CurrentCostumeIndex(), -1);
  EXPECT_EQ(mediator->CurrentCostumeClothesData(), nullptr);
  EXPECT_TRUE(Buttons(false, false, false));
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Cancel"));
  EXPECT_FALSE(IsActive(kWindow));
}

TEST_F(CharacterChangeMediatorTest, ReopeningReusesTheViewsAndRecomputesTheButtonsOfTheNewPair) {
  Open(CharacterType::Ebrith);
  ASSERT_EQ(Panel().Views(ClothesType::Costume).size(), 5u);
  // E_C2 costs 60 and is not owned, so Buy is showing when the other heroine is opened; a button
  // left over from this pair would be caught below.
  TryOn(ClothesType::Costume, 2);  // unowned: Buy
  EXPECT_TRUE(Buttons(false, true, false));
  // Tirelle's three costumes on the first three views, the other two hidden; her worn pair is owned.
  Open(CharacterType::Tirelle);
  // The list does not shrink: five views stay, and the surplus is switched off instead of being
  // destroyed. Code that walks the views must therefore not take their number for the number of
  // items.
  EXPECT_EQ(Panel().Views(ClothesType::Costume).size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(View(ClothesType::Costume, i).GetNode().ActiveSelf(), i < 3) << i;
    // A reused view must carry its position in the new list, because a tap reports that index.
    if (i < 3) EXPECT_EQ(View(ClothesType::Costume, i).Index, i);
  }
  EXPECT_TRUE(Buttons(true, false, false));
  Open(CharacterType::Ebrith);
  // The two views hidden for Tirelle have to be switched on again when the longer list returns.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(View(ClothesType::Costume, i).GetNode().ActiveSelf()) << i;
}

TEST_F(CharacterChangeMediatorTest, ReopeningFromTheRowKeepsOneCloseSubscription) {
  int closes = 0;
  Panel().OnCloseCharacterChooseWindow.Subscribe([&closes] { ++closes; });
  // The window is opened three times with no close in between. If each opening added a
  // subscription, the single Cancel below would be reported three times.
  for (int i = 0; i < 3; ++i) Open(i % 2 ? CharacterType::Tirelle : CharacterType::Ebrith);
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Cancel"));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(IsActive(kWindow));
}

// Arrival in a scene and a change of the switch each decide the visibility, and the steps build on
// one another. Arriving shows the layer in the attic if the switch is on; turning the switch on
// shows it even in the park.
TEST_F(CharacterChangeMediatorTest, TheLayerShowsInTheAtticUnlessItsSwitchIsOffAndTheSwitchShowsItAnywhere) {
  auto& controls = Get<ui::GuiControlsManager>();
  scenes->Arrive(app::Teleport::TELEPORT_PARK);
  EXPECT_FALSE(IsActive(kPanel));
  scenes->Arrive(app::Teleport::TELEPORT_ATTIC);
  EXPECT_TRUE(IsActive(kPanel));
  controls.SetGuiControlState(ui::GuiControlID::GirlsAtticSelection, false);
  EXPECT_FALSE(IsActive(kPanel));
  // Arriving again must not bring the layer back while the switch is off, and the same holds for a
  // direct Show.
  scenes->Arrive(app::Teleport::TELEPORT_ATTIC);
  EXPECT_FALSE(IsActive(kPanel));
  mediator->Show();
  EXPECT_FALSE(IsActive(kPanel));
  scenes->Arrive(app::Teleport::TELEPORT_PARK);
  controls.SetGuiControlState(ui::GuiControlID::GirlsAtticSelection, true);
  EXPECT_TRUE(IsActive(kPanel));
  // A transient show does nothing; a transient hide hides.
  controls.ActiveUpdated().Raise(ui::GuiControlID::GirlsAtticSelection, false);
  EXPECT_FALSE(IsActive(kPanel));
  // Raising the event does not change the stored state, which is still on here; the layer stays
  // hidden because a shown value from the event is ignored.
  controls.ActiveUpdated().Raise(ui::GuiControlID::GirlsAtticSelection, true);
  EXPECT_FALSE(IsActive(kPanel));
}

TEST_F(CharacterChangeMediatorTest, TheHeroineButtonOpensTheWindowForHerAndMarksThePlayersHeroineInTheRow) {
  scenes->Arrive(app::Teleport::TELEPORT_ATTIC);
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/OpenButtons/Tirelle"));
  EXPECT_TRUE(IsActive(kWindow));
  EXPECT_EQ(mediator->CharacterType, CharacterType::Tirelle);
  // A tap in the row inside the open window changes the heroine without closing it, and her own
  // worn costume replaces the selection of the previous one.
  ASSERT_TRUE(driver.Tap(std::string(kWindow) + "/Girls/Ebrith"));
  EXPECT_EQ(mediator->CharacterType, CharacterType::Ebrith);
  EXPECT_EQ(mediator->CurrentCostumeClothesData()->Name, "E_C0");
}

}  // namespace
}  // namespace attic
