// The bank in the whole game from the packaged assets: opened from the HUD, a gem pack bought behind the
// parental gate at the store stand-in, granted and saved before the store is told, and the store's troubles
// (no prices yet, no network, refused, cancelled, failed and thrown purchases) as the player meets them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/currency_model.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "collecting/charge_tools_model.h"
#include "app/state/save_controller.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/store/store.h"
#include "engine/temp_folder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/game_run.h"
#include "app/localization/localization.h"
#include "app/scenes/time_to_string_converter.h"
#include "app/time/current_time_provider.h"
#include "online/bank/ads_item.h"
#include "online/bank/bank_mediator.h"
#include "online/bank/parent_control_mediator.h"
#include "online/offers/offer_mediator.h"
#include "online/offers/offer_model.h"
#include "online/offers/offer_panel_new.h"
#include "online/purchases/iap_manager.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/purchase_processor.h"
#include "progress/reward/reward_mediator.h"
#include "toolkit/ui/button_listener.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_controls_manager.h"
#include "ui/hud/hud_mediator.h"
#include "ui/hud/hud_view_new.h"
#include "ui/phone/mobile_mediator.h"
#include "ui/loader_mediator.h"

namespace app {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// The store ids serve three purposes here: they start purchases, they are the names of the bank's
// item nodes in tap paths, and they are the keys under BankBuyDate in the saved game.
constexpr const char* kGemPack1 = "com.tolvo.glimmerhold.gempack1";
constexpr const char* kGemPack2 = "com.tolvo.glimmerhold.gempack2";
constexpr const char* kStarterKit = "com.tolvo.glimmerhold.starterkit";
constexpr const char* kDiscount1 = "com.tolvo.glimmerhold.discount1gempack1";
// The message and the button of an alert are reached by adding "/Message" or "/OneButton" to this
// path.
constexpr const char* kAlertWindow = "NewGuiRoot(Clone)/Warning/Alert/Window";

// A gate that lets everyone through at once.
class AnsweringGate final : public online::IParentControlMediator {
 public:
  // The answer comes before CheckAge returns, so a purchase started through this gate reaches the
  // store in the same frame. The busy-store check depends on that.
  void CheckAge(std::function<void(bool)> callback) override { callback(true); }
};

// The heroine as far as a waiting card is concerned: one line per card collected.
struct RecordingHeroine final : world::ICharacterControl {
  Strings collected;
  void CollectFamiliar(const std::string& name, std::int32_t stars) override {
    collected.push_back("familiar " + name + " " + std::to_string(stars));
  }
  void CollectPlant(const std::string& name, std::int32_t stars) override {
    collected.push_back("plant " + name + " " + std::to_string(stars));
  }
  glm::vec3 CharWorldPosition() const override { return glm::vec3(0.f); }
};

// The packaged game at the bus stop, the store answered and the start's reward popup closed.
class BankGame {
 public:
  // A fatal gtest assertion can't be used in a constructor, so the outcome is kept in arrived and
  // each test asserts it before going on.
  explicit BankGame(const std::filesystem::path& data) : run(data, "_Start") {
    arrived = run.RunUntilLogged("[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP", 15.f);
    EXPECT_TRUE(arrived);
    // The result is left unchecked on purpose: with a failing store the prices don't come, the 3 s
    // simply run out, and the test of that case goes on from there.
    run.RunUntil([this] { return Purchases().IsPricesLoaded(); }, 3.f);
    CloseReward();
  }

  // These accessors dereference a temporary pointer, so the references they return stay valid only
  // while the container keeps the object alive. Don't keep one beyond the life of this BankGame.
  online::BankMediator& Bank() { return *run.Container().Resolve<online::BankMediator>(); }
  online::ParentControlMediator& Gate() { return *run.Container().Resolve<online::ParentControlMediator>(); }
  online::IInAppPurchases& Purchases() { return *run.Container().Resolve<online::IInAppPurchases>(); }
  ui::LoaderMediator& Loader() { return *run.Container().Resolve<ui::LoaderMediator>(); }
  progress::RewardMediator& Reward() { return *run.Container().Resolve<progress::RewardMediator>(); }
  std::int32_t Hard() { return run.Container().Resolve<CurrencyModel>()->GetCurrentCurrency(CurrencyType::Hard); }
  // A node that doesn't exist counts as inactive. A negative check therefore also passes on a
  // mistyped path, so it is best paired with a positive check of the same path elsewhere.
  bool IsActive(const std::string& path) {
    engine::Node* node = run.engine.GetWorld().FindNode(path);
    return node && node->ActiveInHierarchy();
  }
  bool LoaderShown() { return Loader().View() && Loader().View()->ActiveInHierarchy(); }
  // An empty string means no alert is open, so one comparison checks both that the alert is there
  // and what it says.
  std::string OpenAlert() {
    if (!IsActive(kAlertWindow)) return "";
    return run.engine.GetWorld().FindNode(std::string(kAlertWindow) + "/Message")->GetComponent<engine::ui::Text>()->GetText();
  }
  // Closed, and its closing over before anything else is tapped.
  void CloseAlert() {
    EXPECT_TRUE(driver.Tap(std::string(kAlertWindow) + "/OneButton"));
    Wait(1.f);
  }
  void CloseReward() {
    // Does nothing when no reward is showing, so it can be called without knowing whether the last
    // purchase opened the popup.
    if (IsActive("Reward/Reward")) driver.Tap("Reward/Reward/Window/OkButton");
  }
  // The currency panel shows while a window lends it its place: the phone does. The fresh game's tutorial
  // keeps the phone's button hidden, so it is switched on as the tutorial's end would.
  bool OpenPhone() {
    run.Container().Resolve<ui::GuiControlsManager>()->SetGuiControlState(ui::GuiControlID::MobileButton, true);
    const bool tapped = driver.Tap("MobilePanel/MobileButton");
    // True needs both the tap to land and the currency panel to be showing, since the tests tap
    // that panel next.
    return tapped && IsActive("CurrencyPanel/Hard");
  }
  std::size_t PanelStack() { return run.Container().Resolve<ui::HUDMediator>()->View()->CurrencyPanelStackSize(); }
  // Each item node is named after its store id, so the id alone leads to the button.
  static std::string BuyButton(const std::string& storeId) { return storeId + "/BuyProductButton"; }
  // Taps the pack's buy button and passes the gate by holding the asked shape.
  bool BuyBehindTheGate(const std::string& storeId) {
    // False when the button can't be tapped or when the gate didn't open, which keeps the question
    // below from being read off a null view.
    if (!driver.Tap(BuyButton(storeId)) || !Gate().View()) return false;
    // The gate slides in. The extra 0.1 s makes sure it has stopped before a shape is pressed.
    Wait(online::ParentScreenWindow::kSlideSeconds + 0.1f);
    // The asked shape can differ from one opening to the next, so the node's name is built from
    // the current question.
    const std::string shape = "NewGuiRoot(Clone)/ParentControlWindow/Block/Shape" + Gate().View()->Question();
    // True says only that the hold was carried out. The store's answer takes further frames, which
    // is why callers wait 0.2 s before looking at the outcome.
    return driver.Hold(shape, 2.2f);
  }
  // Time passes in whole frames of the running game, so a wait is rounded up to the next frame.
  void Wait(float seconds) {
    for (float t = 0.f; t < seconds; t += testing::GameRun::kFrame) run.Step();
  }
  // Looked up anew on each call, because showing the bank rebuilds its list and a reference kept
  // from before could point to an old item.
  online::ProductBankItemNew& GemItem(int i) { return *Bank().View()->GemItems()[i].Get(); }

  // Must stay above driver: members are built in the order of declaration, and the driver is built
  // from this run's engine.
  testing::GameRun run;
  engine::ui::UiDriver driver{run.engine, testing::GameRun::kFrame};
  bool arrived = false;
};

class BankRoadTest : public ::testing::Test {
 protected:
  BankRoadTest() {
    // The store is one object shared by the whole process. It is reset before and after each test,
    // so outcomes, hooks and purchases set by one test don't reach the next.
    engine::Store::Current().Reset();
    toolkit::ButtonListener::ResetButtonListener();
  }
  ~BankRoadTest() override { engine::Store::Current().Reset(); }

  // The folder and the preferences belong to the fixture, not to the game, so a second BankGame in
  // the same test starts from what the first one saved. They also outlive the games, which are
  // local to the test bodies.
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(BankRoadTest, AGemPackBoughtBehindTheGateIsGrantedSavedBeforeTheConfirmationAndKeptAcrossARestart) {
  // Declared outside the block because the first game is destroyed at its end, and the restarted
  // game is compared with this number.
  std::int32_t balance = 0;
  {
    BankGame game(data_.Path());
    ASSERT_TRUE(game.arrived);
    ASSERT_TRUE(game.Purchases().IsPricesLoaded());
    // Later amounts are checked as differences from this one, so the test doesn't depend on how
    // much a new game starts with.
    const std::int32_t before = game.Hard();

    ASSERT_TRUE(game.OpenPhone());
    ASSERT_TRUE(game.driver.Tap("CurrencyPanel/Hard"));
    ASSERT_TRUE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank"));
    EXPECT_TRUE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank/Scroll/HardItems"));
    EXPECT_FALSE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank/Scroll/SoftItems"));
    online::BankViewNew& view = *game.Bank().View();
    ASSERT_EQ(view.GemItems().size(), 3u);
    EXPECT_EQ(view.CoinItems().size(), 2u);
    Strings prices;
    for (int i = 0; i < 3; ++i) {
      prices.push_back(game.GemItem(i).Price->GetText());
      EXPECT_TRUE(game.GemItem(i).FirstBuyLabel->ActiveInHierarchy()) << i;
      EXPECT_FALSE(game.GemItem(i).DisabledBuyProductButton->GetNode().ActiveSelf()) << i;
    }
    EXPECT_EQ(prices, (Strings{"$0.99", "$1.99", "$4.99"}));
    engine::Transform& hardRoot = *view._itemsRootHard.Get();
    // Three packs take places 0 to 2, and the advertisement item comes after them at place 3.
    ASSERT_EQ(hardRoot.GetChildCount(), 4);
    EXPECT_NE(hardRoot.GetChild(3)->GetNode().GetComponent<online::AdsItem>(), nullptr);

    // At the store's confirmation the stored game already holds the grant.
    nlohmann::json atConfirmation;
    // Reads the stored text, not the live models, so it proves what had been written by the moment
    // of confirmation. The hook refers to a local variable and must be removed before this block
    // ends.
    engine::Store::Current().SetConfirmHook([&](const std::string&) {
      atConfirmation = nlohmann::json::parse(engine::Preferences::Current().GetString(SaveController::kGameStateKey));
    });
    // Subscribed before the bank's own subscription: it hears the completion after the processor, before the bank.
    Strings heard;
    // Each line joins the result, the id, whether the loader is up and the gain so far. "Succeeded
    // ... loader 100" thus proves that the gems were granted while the loader was still showing.
    game.Purchases().PurchaseProcessCompleted().Subscribe([&](online::PurchaseResult result, std::string id) {
      heard.push_back(core::EnumToString(result) + " " + id + (game.LoaderShown() ? " loader" : " no loader") + " " +
                      std::to_string(game.Hard() - before));
    });
    int successes = 0;
    game.Bank().PurchaseCompleteSuccess().Subscribe([&successes] { ++successes; });

    ASSERT_TRUE(game.BuyBehindTheGate(kGemPack1));
    game.Wait(0.2f);
    EXPECT_EQ(heard, Strings{std::string("Succeeded ") + kGemPack1 + " loader 100"});
    // The first purchase pays 100 and the second, further down, brings the total to 150. The pack
    // itself is therefore worth 50, and the first-buy extra adds another 50.
    EXPECT_EQ(game.Hard(), before + 100);
    EXPECT_EQ(atConfirmation["CurrencyState"]["CurrencyHard"], before + 100);
    EXPECT_TRUE(atConfirmation["BankBuyDate"].contains(kGemPack1)) << atConfirmation["BankBuyDate"].dump();
    EXPECT_EQ(game.Reward().ReceivedItem(), (core::OrderedMap<std::string, std::int32_t>{{"Hard", 100}}));
    // Only the bought pack loses its label, and it does so in the open window, without the bank
    // being shown again.
    EXPECT_FALSE(game.GemItem(0).FirstBuyLabel->ActiveSelf());
    EXPECT_TRUE(game.GemItem(1).FirstBuyLabel->ActiveSelf());
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(game.LoaderShown());
    EXPECT_EQ(engine::Store::Current().ConfirmedPurchases(), Strings{kGemPack1});

    // The second purchase of the pack has no extra, and the rebuilt list shows no label.
    game.CloseReward();
    // The reward popup was closed first. The label is gone now, so this purchase must pay the
    // plain 50.
    ASSERT_TRUE(game.BuyBehindTheGate(kGemPack1));
    game.Wait(0.2f);
    EXPECT_EQ(game.Hard(), before + 150);
    EXPECT_EQ(successes, 2);
    game.CloseReward();
    ASSERT_TRUE(game.driver.Tap("NewGuiRoot(Clone)/Bank/Bank/Close"));
    EXPECT_FALSE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank"));
    game.Bank().Show();
    EXPECT_FALSE(game.GemItem(0).FirstBuyLabel->ActiveSelf());
    balance = game.Hard();
    // The hook holds references to variables of this block. It is removed here so that the second
    // game can't call it after they are gone.
    engine::Store::Current().SetConfirmHook({});
  }
  // Stopped without the quit notice right after the confirmation: the next run starts with that balance.
  BankGame again(data_.Path());
  // Starts on the same folder and preferences, so the balance can only come from what the first
  // game saved.
  ASSERT_TRUE(again.arrived);
  EXPECT_EQ(again.Hard(), balance);
}

TEST_F(BankRoadTest, TheCoinTabAndTheLowBalanceAlertOpenTheirListsAndTheHideGivesTheCurrencyPanelBack) {
  BankGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  ASSERT_TRUE(game.OpenPhone());
  ASSERT_TRUE(game.driver.Tap("CurrencyPanel/Soft"));
  EXPECT_TRUE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank/Scroll/SoftItems"));
  EXPECT_FALSE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank/Scroll/HardItems"));
  // The currency panel sits on the bank while it is open; after the hide the phone takes it back.
  engine::World& world = game.run.engine.GetWorld();
  // The panel is moved from parent to parent, not copied, so finding it under a path shows which
  // window holds it now.
  EXPECT_NE(world.FindNode("Bank/Bank/CurrencyPanel"), nullptr);
  game.Bank().Hide();
  EXPECT_EQ(world.FindNode("Bank/Bank/CurrencyPanel"), nullptr);
  EXPECT_NE(world.FindNode("Mobile/Mobile/CurrencyPanel"), nullptr);

  // Every push of the shows is popped before OnHide.
  game.run.Container().Resolve<ui::MobileMediator>()->Hide();
  // Measured after the phone is hidden, so from here on only the bank's own shows and hides change
  // the stack.
  const std::size_t idle = game.PanelStack();
  game.Bank().Show();
  game.Bank().Show();
  // Two shows in a row push twice, and the single hide below has to take both back.
  EXPECT_EQ(game.PanelStack(), idle + 2);
  // A starting value that can't be mistaken for the idle size, so the check fails if OnHide is not
  // raised at all.
  std::size_t atHide = 99;
  game.Bank().OnHide().Subscribe([&] { atHide = game.PanelStack(); });
  game.Bank().Hide();
  EXPECT_EQ(atHide, idle);

  // A card caught while the inventory was full is collected when the bank closes.
  auto heroine = std::make_shared<RecordingHeroine>();
  game.Bank().CharacterControl = heroine;
  // This hide happens with no card waiting. Since the list ends with exactly one line, it also
  // proves that nothing was collected here.
  game.Bank().Hide();
  game.run.Container().Resolve<PermomentCollectModel>()->SetItemToPermomentModel("fam_lampwick", 2,
                                                                                 collecting::CollectableType::Plant);
  game.Bank().Hide();
  // The type stored with the card chooses the call, not its name: fam_lampwick was stored as
  // Plant, so it arrives through CollectPlant.
  EXPECT_EQ(heroine->collected, Strings{"plant fam_lampwick 2"});

  // The low-balance alert's bank button: the hard list, whatever tab was shown before.
  game.Bank().SetStartTabs(CurrencyType::Soft);
  // The event is raised directly, without opening the alert. Its Hard must win over the Soft start
  // tab set just before.
  game.run.Container().Resolve<ui::AllertHelper>()->OnBankMediatorShow().Raise(CurrencyType::Hard);
  EXPECT_TRUE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank/Scroll/HardItems"));
  EXPECT_FALSE(game.IsActive("NewGuiRoot(Clone)/Bank/Bank/Scroll/SoftItems"));
}

TEST_F(BankRoadTest, WithoutTheStoreTheItemsAreDisabledAndExplainWhyUntilARetrySucceeds) {
  // Must come before the game is built, because the first initialisation happens during its start.
  // The two failures cover that attempt and the first retry.
  engine::Store::Current().FailInitializations(2, engine::StoreInitFailure::Other);
  BankGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  ASSERT_FALSE(game.Purchases().IsPricesLoaded());
  int initFinished = 0;
  game.Purchases().InitFinished().Subscribe([&initFinished] { ++initFinished; });
  ASSERT_TRUE(game.OpenPhone());
  ASSERT_TRUE(game.driver.Tap("CurrencyPanel/Hard"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(game.GemItem(i).DisabledBuyProductButton->GetNode().ActiveSelf()) << i;
  EXPECT_TRUE(game.Bank().View()->CoinItems()[0]->DisabledBuyProductButton->GetNode().ActiveSelf());

  // While an item is disabled, this node takes the tap in place of the buy button and explains the
  // reason.
  const std::string overlay = std::string(kGemPack1) + "/DisabledBuyProductButton";
  {
    // Each network state lives in its own block, so the first is undone before the second is set.
    // The tap is the same both times, and only the network decides which text appears.
    engine::ScopedReachability online(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(game.driver.Tap(overlay));
    EXPECT_EQ(game.OpenAlert(), app::Localization::Get("SCRIPTABLE_TEXTDB_TEXT_BANKVIEWTEMPUNAVAILABLE").value());
    game.CloseAlert();
  }
  {
    engine::ScopedReachability offline(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(game.driver.Tap(overlay));
    EXPECT_EQ(game.OpenAlert(), app::Localization::Get("SCRIPTABLE_TEXTDB_TEXT_ALERT_NOCONNECTION").value());
    game.CloseAlert();
  }
  EXPECT_EQ(game.Gate().View(), nullptr) << "a disabled item asks nobody";

  // Two failed initialisations, a retry every 120 s of game time.
  game.Wait(2.f * online::InAppPurchases::kRetryDelaySeconds + 1.f);
  // The wait was 2 x 120 + 1 = 241 s. The start failed, the retry after about 120 s failed as
  // well, and the one after about 240 s succeeded, with one second to spare. InitFinished is
  // raised for the success alone.
  EXPECT_EQ(initFinished, 1);
  EXPECT_EQ(game.GemItem(0).Price->GetText(), "") << "prices wait for the next show";
  // The open window keeps its old items when prices arrive. Showing the bank again is what fills
  // in the prices and takes the overlays away.
  game.Bank().Show();
  EXPECT_EQ(game.GemItem(0).Price->GetText(), "$0.99");
  EXPECT_FALSE(game.GemItem(0).DisabledBuyProductButton->GetNode().ActiveSelf());
}

TEST_F(BankRoadTest, CancelledFailedRefusedAndThrownPurchasesHideTheLoaderAndLeaveTheNextPurchasePossible) {
  // Held for the whole test so that the network counts as reachable throughout, and the store's
  // outcome is the only thing that changes between purchases.
  engine::ScopedReachability online(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::Store& store = engine::Store::Current();
  BankGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  const std::int32_t before = game.Hard();
  ASSERT_TRUE(game.OpenPhone());
  ASSERT_TRUE(game.driver.Tap("CurrencyPanel/Hard"));
  const std::string buyingFailure = app::Localization::Get("SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE").value();

  store.SetPurchaseOutcome(kGemPack1, engine::Store::Outcome::Cancel);
  ASSERT_TRUE(game.BuyBehindTheGate(kGemPack1));
  game.Wait(0.2f);
  // A cancelled purchase is the player's own choice: it leaves a line in the log but no alert,
  // unlike the failure that follows.
  EXPECT_EQ(game.OpenAlert(), "");
  EXPECT_TRUE(game.run.log.Contains(LogLevel::Info, "Purchase cancelled"));
  EXPECT_EQ(game.Hard(), before);
  EXPECT_FALSE(game.LoaderShown());

  store.SetPurchaseOutcome(kGemPack1, engine::Store::Outcome::Fail);
  ASSERT_TRUE(game.BuyBehindTheGate(kGemPack1));
  game.Wait(0.2f);
  EXPECT_EQ(game.OpenAlert(), buyingFailure);
  EXPECT_FALSE(game.LoaderShown());
  // The alert has to be closed before the next purchase, which begins with a tap on the bank
  // behind it.
  game.CloseAlert();

  // A grant that throws: reported as failed, left unconfirmed at the store for a later delivery.
  store.SetPurchaseOutcome(kGemPack1, engine::Store::Outcome::Succeed);
  auto processor = game.run.Container().Resolve<online::PurchaseProcessor>();
  bool thrown = false;
  // Throws once only. The flag is set before the throw, because nothing after it would run, and it
  // lets the later purchases in this test pass through the same subscriber.
  processor->CurrencyPurchased.Subscribe([&thrown](CurrencyType, std::int32_t) {
    if (thrown) return;
    thrown = true;
    throw std::runtime_error("wallet locked");
  });
  ASSERT_TRUE(game.BuyBehindTheGate(kGemPack1));
  game.Wait(0.2f);
  EXPECT_TRUE(thrown);
  // The exception must be caught inside the purchase code and logged with its own text. The player
  // sees the same alert as for an ordinary failure.
  EXPECT_TRUE(game.run.log.Contains(LogLevel::Error, "[IAP] Exception in client code: wallet locked"));
  EXPECT_EQ(game.OpenAlert(), buyingFailure);
  EXPECT_FALSE(game.LoaderShown());
  EXPECT_EQ(store.UnconfirmedPurchases(), Strings{kGemPack1});
  // The manager is not reached through the interface, so the cast goes to the concrete class. The
  // check matters because a purchase still marked as running would block every later one.
  auto* manager = static_cast<online::InAppPurchases&>(game.Purchases()).Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->PurchaseInProgress());
  game.CloseAlert();

  // Another purchase keeps the store busy until the next frame: the bank's start in this frame is refused.
  game.CloseReward();
  // The real gate is kept to be put back later. It needs several frames to answer, and by then the
  // other purchase would be over and the store no longer busy.
  const auto gate = game.Bank().ParentControlMediator;
  game.Bank().ParentControlMediator = std::make_shared<AnsweringGate>();
  // Started directly and not through the bank, so the store is occupied while the bank knows
  // nothing about it. No frame may pass between this line and the next.
  ASSERT_TRUE(game.Purchases().StartBuyingProduct(kGemPack2));
  game.Bank().BuyProduct(game.Purchases().ProductInfos()[0]);
  EXPECT_TRUE(game.run.log.Contains(LogLevel::Error, "StartBuyingProduct called when purchase process already running"));
  // Checked before any frame runs: a refused start must hide the loader at once, since no
  // completion will come later to do it.
  EXPECT_FALSE(game.LoaderShown());
  EXPECT_FALSE(game.Bank().IsPurchaseInProgress());
  game.Wait(0.2f);
  EXPECT_EQ(game.OpenAlert(), buyingFailure);
  game.CloseAlert();
  // The other pack's purchase finished during the wait, so its reward popup may be open and would
  // stand in the way of the last purchase.
  game.CloseReward();

  // And the next purchase goes through.
  game.Bank().ParentControlMediator = gate;
  int successes = 0;
  game.Bank().PurchaseCompleteSuccess().Subscribe([&successes] { ++successes; });
  // This one goes through the real gate again. It fails if any of the troubles above left the
  // bank, the loader or the store in a busy state.
  ASSERT_TRUE(game.BuyBehindTheGate(kGemPack1));
  game.Wait(0.2f);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(game.LoaderShown());
}

// An offer bought at the store (the offer window is not needed for the grant): every bonus by its type, one
// popup, the queue entry bought, and the game saved before the store confirms; a discount moves the chain on
// and pays its pack's currency without touching the pack's purchase date.
TEST_F(BankRoadTest, AnOfferPurchaseGivesEveryBonusOnePopupAndIsSavedBeforeTheConfirmation) {
  // The purchases below are started straight at the store interface, without bank, window or gate,
  // so the checks are about the grant alone.
  BankGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  ASSERT_TRUE(game.Purchases().IsPricesLoaded());
  auto& container = game.run.Container();
  auto tools = container.Resolve<collecting::ChargeToolsModel>();
  auto& inventory = container.Resolve<IPlayerItemsModel>()->Inventory();
  auto offers = container.Resolve<online::OfferModel>();
  auto processor = container.Resolve<online::PurchaseProcessor>();
  const std::int32_t hard = game.Hard();
  const std::int32_t batteries = tools->GetBatteriesCount(collecting::BatteryType::Weak);
  const std::int32_t capacity = inventory.Capacity();
  // The offer has to be in the queue before it is bought, because the test later looks its entry
  // up and expects it to be marked as bought.
  offers->AddOffer(kStarterKit, 0, 0.f);
  Strings purchased;
  // Both events write into one list, so it also records their order: the currency is announced
  // before the offer itself.
  processor->CurrencyPurchased.Subscribe(
      [&](CurrencyType type, std::int32_t amount) { purchased.push_back(core::EnumToString(type) + " " + std::to_string(amount)); });
  processor->OfferPurchased.Subscribe([&](std::string id) { purchased.push_back("offer " + id); });
  nlohmann::json atConfirmation;
  engine::Store::Current().SetConfirmHook([&](const std::string&) {
    atConfirmation = nlohmann::json::parse(engine::Preferences::Current().GetString(SaveController::kGameStateKey));
  });

  ASSERT_TRUE(game.Purchases().StartBuyingProduct(kStarterKit));
  game.Wait(0.2f);
  EXPECT_EQ(game.Hard(), hard + 100);
  EXPECT_EQ(tools->GetBatteriesCount(collecting::BatteryType::Weak), batteries + 2);
  EXPECT_EQ(inventory.Capacity(), capacity + 8);
  // All three bonuses sit in one received reward. Had each been shown by itself, only part of them
  // would be found here.
  EXPECT_EQ(game.Reward().ReceivedItem(), (core::OrderedMap<std::string, std::int32_t>{
                                              {"Hard", 100}, {"battery_small", 2}, {"IncreaseInventory", 8}}));
  EXPECT_EQ(purchased, (Strings{"Hard 100", std::string("offer ") + kStarterKit}));
  EXPECT_EQ(offers->Find(kStarterKit)->OfferStatus, online::OfferStatus::Bought);
  EXPECT_EQ(atConfirmation["CurrencyState"]["CurrencyHard"], hard + 100);
  EXPECT_EQ(atConfirmation["InventoryCapacity"], capacity + 8);

  game.CloseReward();
  // The hook is still installed, so this confirmation replaces the saved state read for the
  // starter kit.
  ASSERT_TRUE(game.Purchases().StartBuyingProduct(kDiscount1));
  game.Wait(0.2f);
  // 100 from the kit and 50 from the discount make 150. The discount pays the pack's plain 50,
  // without the first-buy extra.
  EXPECT_EQ(game.Hard(), hard + 150);
  EXPECT_EQ(offers->GetLastDiscountId(), "com.tolvo.glimmerhold.discount2gempack2");
  // Since no date is stored for the pack, buying it at a discount doesn't use up its first-buy
  // extra.
  EXPECT_FALSE(atConfirmation["BankBuyDate"].contains(kGemPack1));
  EXPECT_EQ(game.Reward().ReceivedItem(), (core::OrderedMap<std::string, std::int32_t>{{"Hard", 50}}));
  engine::Store::Current().SetConfirmHook({});
}

TEST_F(BankRoadTest, TheStarterKitComesWithTheCleverCardsCountsDownOnTheHudAndIsBoughtInItsWindow) {
  BankGame game(data_.Path());
  ASSERT_TRUE(game.arrived);
  ASSERT_TRUE(game.Purchases().IsPricesLoaded());
  auto& container = game.run.Container();
  auto& inventory = container.Resolve<IPlayerItemsModel>()->Inventory();
  auto offers = container.Resolve<online::OfferModel>();
  auto processor = container.Resolve<online::PurchaseProcessor>();
  auto clock = container.Resolve<ICurrentTimeProvider>();
  // Two copies of the same card are not enough. The offer appears only after Clever_01 joins them.
  inventory.Add("Clever_00", 2);
  EXPECT_EQ(offers->Find(kStarterKit), nullptr);
  inventory.Add("Clever_01", 1);
  ASSERT_NE(offers->Find(kStarterKit), nullptr);
  EXPECT_EQ(offers->Find(kStarterKit)->OfferStatus, online::OfferStatus::Show);

  // Gives the HUD a few frames to take up the new offer before its panel is examined.
  game.Wait(0.1f);
  ui::HudViewNew& hud = *container.Resolve<ui::HUDMediator>()->View();
  engine::Node* panelNode = hud._offerPanel.Get();
  ASSERT_NE(panelNode, nullptr);
  EXPECT_TRUE(panelNode->ActiveInHierarchy());
  auto* panel = panelNode->GetComponent<online::OfferPanelNew>();
  ASSERT_NE(panel, nullptr);
  // The offer runs for 86400 s, which is one day. Shortly after the start some 86399.9 s remain,
  // and the cast to int makes that 86399, hence the lower bound below.
  const core::DateTime end = offers->GetShowingOfferStartTime().AddSeconds(86400);
  const int left = static_cast<int>((end - clock->CurrentTimeUtc()).TotalSeconds());
  EXPECT_GE(left, 86399);
  // Counted at the last frame, at most a second before now.
  const std::string timer = panel->_offerTimer->text();
  // The label may have been written just before the second changed. With 86399 left now, both
  // 86399 and 86400 are accepted.
  EXPECT_TRUE(timer == TimeToStringConverter::SecondsToString(left) ||
              timer == TimeToStringConverter::SecondsToString(left + 1))
      << timer;
  EXPECT_EQ(panel->_offerName->text(), app::Localization::Get("OFFER_STARTERKIT_TITLE").value());

  engine::Node* offerButton = panelNode->Find("OfferButton");
  ASSERT_NE(offerButton, nullptr);
  // The driver taps by path, but the button was reached through the HUD's own reference. Walking
  // up the parents and putting each name in front gives the full path from the root.
  std::string buttonPath = offerButton->GetName();
  for (engine::Node* up = offerButton->GetParent(); up; up = up->GetParent()) buttonPath = up->GetName() + "/" + buttonPath;
  ASSERT_TRUE(game.driver.Tap(buttonPath));
  const std::string window = "NewGuiRoot(Clone)/Offer/Offer/Window/";
  ASSERT_TRUE(game.IsActive("NewGuiRoot(Clone)/Offer/Offer"));
  const auto label = [&](const std::string& part) {
    return game.run.engine.GetWorld().FindNode(window + part)->GetComponent<engine::ui::Text>()->GetText();
  };
  // The three labels must agree with one another: 0.99 is 30% of 3.30, which leaves a discount of
  // 70%.
  EXPECT_EQ(label("Discount/Label"), "70%");
  EXPECT_EQ(label("Cost/Discounted"), "0.99 USD");
  EXPECT_EQ(label("Cost/Full"), "3.30 USD");
  // One entry for each bonus of the kit: gems, batteries and inventory space.
  EXPECT_EQ(game.run.engine.GetWorld().FindNode(window + "Bonuses")->GetTransform().GetChildCount(), 3);

  const std::int32_t hard = game.Hard();
  nlohmann::json atConfirmation;
  engine::Store::Current().SetConfirmHook([&](const std::string&) {
    atConfirmation = nlohmann::json::parse(engine::Preferences::Current().GetString(SaveController::kGameStateKey));
  });
  Strings granted;
  processor->OfferPurchased.Subscribe([&](std::string id) { granted.push_back(id); });
  ASSERT_TRUE(game.driver.Tap(window + "Buy"));
  // Looked at before the wait, while the purchase is still under way. After the wait the loader
  // must be gone again.
  EXPECT_TRUE(game.LoaderShown());
  game.Wait(0.2f);
  EXPECT_EQ(granted, Strings{kStarterKit});
  EXPECT_EQ(game.Hard(), hard + 100);
  EXPECT_EQ(atConfirmation["CurrencyState"]["CurrencyHard"], hard + 100);
  EXPECT_EQ(offers->Find(kStarterKit)->OfferStatus, online::OfferStatus::Bought);
  EXPECT_FALSE(game.IsActive("NewGuiRoot(Clone)/Offer/Offer"));
  EXPECT_FALSE(game.LoaderShown());
  // The panel is switched off and not destroyed, so the pointer taken before the purchase can
  // still be asked.
  EXPECT_FALSE(panelNode->ActiveInHierarchy());
  // The hook refers to a local variable of this test, so it is taken out before that variable goes
  // away.
  engine::Store::Current().SetConfirmHook({});
}

}  // namespace
}  // namespace app
