/*
 * Drives the charge window through simulated taps and drags, then reads the result back from the
 * view, the tool model, the recorded alerts and the save. The fixture puts the packaged prefabs
 * and database into a container, with fakes for seasons and consumables that the tests change by
 * hand. A test first writes tools and batteries into the save, then calls Open, since the view is
 * read only after that. State written directly while the window is open needs a refresh or a
 * raised event before it shows.
 */
#include "collecting/charge_tools_mediator.h"

#include <gtest/gtest.h>

#include <map>

#include <glm/geometric.hpp>

#include "app/definitions/definition_asset.h"
#include "app/scene_components.h"
#include "app/scenes/cache_link_sync.h"
#include "charge_tools_fixture.h"
#include "collecting/scene_components.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "ui/scene_components.h"

namespace collecting {
namespace {

using app::CurrencyType;
using core::DateTime;
using core::TimeSpan;
using engine::LogLevel;
using testing::Lines;

// CurrentSeason is null even while open is true, so code that needs the season record itself would
// find none here. Tests set open and duration directly, and doing so raises no event.
struct FakeSeasons final : progress::ISeasonsManager {
  bool open = false;
  TimeSpan duration;
  bool IsSeasonOpen() const override { return open; }
  TimeSpan GetSeasonDuration() const override { return duration; }
  const app::Season* CurrentSeason() const override { return nullptr; }
  const progress::LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues; }
  progress::LeaguesAndEntitiesList leagues;
};

// Editing held tells nobody, so a test raises changed afterwards to make the window redraw its
// slots. Definition lookups go to db, which starts out null and has to be assigned before they are
// used.
struct FakeConsumables final : progress::ISeasonConsumablesModel {
  struct Held {
    std::optional<DateTime> expires;
    CurrencyType currency;
  };
  std::shared_ptr<progress::SeasonConsumablesDb> db;
  std::map<progress::SeasonConsumableType, Held> held;
  engine::Event<> changed;

  bool HasConsumable(progress::SeasonConsumableType type) const override { return held.contains(type); }
  const progress::SeasonConsumable* GetSeasonConsumableByType(progress::SeasonConsumableType type) const override {
    return db->GetByType(type);
  }
  std::int32_t GetConsumableIntChance(progress::SeasonConsumableType) const override { return 0; }
  std::optional<std::int32_t> GetConsumableParameter(progress::SeasonConsumableType) const override { return {}; }
  // Valid for a held type: std::map::at throws std::out_of_range for an absent key, so a window
  // that skipped HasConsumable would fail the test.
  std::optional<DateTime> GetExpireTime(progress::SeasonConsumableType type) const override {
    return held.at(type).expires;
  }
  std::optional<CurrencyType> GetConsumableCurrency(progress::SeasonConsumableType type) const override {
    return held.at(type).currency;
  }
  const progress::SeasonConsumable* IsSeasonConsumable(std::string_view id) const override { return db->GetById(id); }
  engine::Event<>& ConsumableChanged() override { return changed; }
};

// The charge window over the packaged templates, sprites and database, under an overlay canvas of 1280 x 720,
// with the time manager running and the tutorial passed.
struct ChargeToolsWindowTest : testing::ChargeToolsFixture, ::testing::Test {
  // Constructed after the base fixture and destroyed before it, so the persistent data path is
  // redirected once the base's members exist and restored while they are still alive.
  testing::PackagedLocalization localization;
  std::shared_ptr<FakeSeasons> seasons = std::make_shared<FakeSeasons>();
  std::shared_ptr<FakeConsumables> consumables = std::make_shared<FakeConsumables>();
  engine::ui::UiDriver hands{engine};
  engine::Node* uiRoot = nullptr;
  Lines chosen;
  int used = 0;

  // The second true makes the base load the tool database from the packaged assets and keep that
  // resource root open for the loads in this body. Tool ids here are therefore packaged ones such
  // as Camera0Soft, not those of TestDb.
  ChargeToolsWindowTest() : testing::ChargeToolsFixture(true, true) {
    // Registered before any prefab is loaded, so that component types are known by then. The
    // unqualified call picks collecting's own function.
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    RegisterSceneComponents();
    hands.SetScreen(1280, 720);
    engine::Node* singletons = Node("Singletones");
    world.KeepAcrossSceneLoads(*singletons);
    auto* provider = Node("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->ChargeTools = app::NodeCacheLink("Prefabs/UI/ChargeTools");
    provider->ChargeToolBatteryItem = app::NodeCacheLink("Prefabs/UI/ChargeToolBatteryItem");
    provider->SeasonConsumableItem = app::NodeCacheLink("Prefabs/UI/SeasonConsumableItem");
    uiRoot = engine::ui::RectTransform::CreateNode("UI");
    uiRoot->AddComponent<engine::ui::Canvas>();
    consumables->db = app::DefinitionAsset::Load<progress::SeasonConsumablesDb>("Definitions/SeasonConsumablesDB");
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance<progress::ISeasonsManager, FakeSeasons>(seasons);
    container.RegisterInstance<progress::ISeasonConsumablesModel, FakeConsumables>(consumables);
    container.RegisterSingleton<ChargeToolsMediator>();
    // The order counts: the runner reads the tutorial progress, then the time manager is added,
    // and one frame lets it start. Without an argument no tutorial save exists, which counts as
    // every tool tutorial passed.
    StartScenarios();
    AddTimeManager();
    Step(0.1f);
    Model().BatteryUsed += [this] { ++used; };
  }
  // The link cache is cleared by a static call, not through this world, so its contents could
  // otherwise reach the next test. A destructor body runs before members and bases are torn down,
  // so the engine still exists here.
  ~ChargeToolsWindowTest() override { app::CacheLinkSync::ClearCache(); }

  ChargeToolsMediator& Window() { return *container.Resolve<ChargeToolsMediator>(); }
  // The window opened as the HUD opens it for a tool type.
  ChargeToolsMediator& Open(ToolType type) {
    // A container singleton, so later calls to Window return this same instance. InitTool comes
    // before Show so that the tool type and the choice callback are in place when the window
    // appears.
    ChargeToolsMediator& window = Window();
    window.Initialize(uiRoot->GetTransform());
    window.InitTool(type, [this](ToolType t, CurrencyType c) {
      chosen.push_back(core::EnumToString(t) + " " + core::EnumToString(c));
    });
    window.Show();
    Step(0.1f);
    return window;
  }
  // Writes the saved charge directly, with no clamping to the tool's maximum and no ChargeUpdated
  // event, so an open window would not notice.
  void SetCharge(ToolType type, CurrencyType currency, std::int32_t charge) {
    ToolState(type).Charge.insert_or_assign(currency, charge);
  }
  // Owned and in use, without its timer.
  void Own(ToolType type, const std::string& id, std::int32_t charge) {
    // The currency comes from the tool's record, so one id fills one variant, and the id must
    // exist in the database. The tool is made current last, after its id and charge are saved.
    const ChargeDbItem* tool = db->FindToolById(id);
    ToolState(type).Ids.insert_or_assign(tool->CurrencyType, id);
    SetCharge(type, tool->CurrencyType, charge);
    Model().SetToolAsCurrent(tool);
  }
  static float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }
  float Slider() { return Window().View()->_chargeSlider->GetValue(); }
  std::string SlotText(const char* slot) {
    return world.FindNode(std::string("UI/ChargeTools/Batteries/") + slot + "/Quantity")
        ->GetComponent<engine::ui::Text>()
        ->GetText();
  }
};

TEST_F(ChargeToolsWindowTest, ChoosingAVariantThatIsNotOwnedTellsThePlayerAndKeepsTheOwnedOne) {
  Model().GiveChargeTool(ToolType::CameraCharge, "Camera0Soft");
  ChargeToolsMediator& window = Open(ToolType::CameraCharge);
  ChargeToolsWindowView& view = *window.View();
  EXPECT_TRUE(view._softToggle->IsOn());
  EXPECT_EQ(view._toolInfo->_restoreSpeed->GetText(), "6 units/h ");
  EXPECT_EQ(view._toolInfo->_maxCharge->GetText(), "10 units");
  EXPECT_EQ(view._toolInfo->_actionDelta->GetText(), "1 units");
  EXPECT_EQ(view._toolInfo->_description->GetText(), "A simple camera for your first photos of familiars.");
  EXPECT_EQ(view._chargeSlider->GetMaxValue(), 10.f);
  EXPECT_EQ(Slider(), 10.f);
  EXPECT_TRUE(alerts->calls.empty());

  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Variants/Hard"));
  EXPECT_EQ(alerts->calls, Lines{"simple You need the right tool for this."});
  EXPECT_TRUE(view._softToggle->IsOn());
  EXPECT_FALSE(view._hardToggle->IsOn());
  EXPECT_FALSE(view.Visuals[CurrencyType::Soft].BackToolImage->GetNode().ActiveSelf());
  EXPECT_TRUE(view.Visuals[CurrencyType::Hard].BackToolImage->GetNode().ActiveSelf());

  // Use reports the variant through the callback given to InitTool; Soft here shows that the
  // refused tap left no trace in the current currency.
  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Use"));
  EXPECT_EQ(chosen, Lines{"CameraCharge Soft"});
  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Close"));
  EXPECT_FALSE(view.GetNode().ActiveSelf());
}

TEST_F(ChargeToolsWindowTest, ABatteryDraggedOntoTheToolChargesItOnce) {
  Model().GiveChargeTool(ToolType::CameraCharge, "Camera0Soft");
  // Lowered from the start charge, which for this camera equals the maximum of 10: a full tool
  // refuses a battery, and the drop below would change nothing.
  SetCharge(ToolType::CameraCharge, CurrencyType::Soft, 3);
  Tools().Batteries = {{"battery_small", 2}};
  Open(ToolType::CameraCharge);
  EXPECT_EQ(SlotText("Weak"), "x2");
  EXPECT_EQ(SlotText("Strong"), "x0");

  ASSERT_TRUE(hands.DragNodeTo("UI/ChargeTools/Batteries/Weak", "UI/ChargeTools/Acceptor"));
  EXPECT_EQ(Model().GetCharge(ToolType::CameraCharge), 3 + 2) << "trunc(0.25 * 10)";
  EXPECT_EQ(SlotText("Weak"), "x1");
  EXPECT_EQ(used, 1);
  EXPECT_EQ(Slider(), 5.f);
  EXPECT_EQ(Window().View()->BatteryMoveItemRoot->GetChildCount(), 0) << "the dragged copy is gone";

  // The empty slot and a slot of none do nothing.
  ASSERT_TRUE(hands.DragNodeTo("UI/ChargeTools/Batteries/Empty", "UI/ChargeTools/Acceptor"));
  ASSERT_TRUE(hands.DragNodeTo("UI/ChargeTools/Batteries/Strong", "UI/ChargeTools/Acceptor"));
  EXPECT_EQ(Model().GetCharge(ToolType::CameraCharge), 5);
  EXPECT_EQ(used, 1);
  // Dropped beside the tool, the battery stays.
  ASSERT_TRUE(hands.DragNodeTo("UI/ChargeTools/Batteries/Weak", "UI/ChargeTools/Use"));
  EXPECT_EQ(SlotText("Weak"), "x1");
  EXPECT_EQ(Window().View()->BatteryMoveItemRoot->GetChildCount(), 0);
}

TEST_F(ChargeToolsWindowTest, TheTutorialHintShowsTheDragAndItsCallbackRunsOnTheFirstDropOnly) {
  // Own is used instead of GiveChargeTool so that the tool has charge 0 and no running timer. The
  // first battery drop is then what starts the timer, as IsInited shows before and after it.
  Own(ToolType::CameraCharge, "Camera0Soft", 0);
  Tools().Batteries = {{"battery_small", 0}, {"battery_large", 2}};
  ChargeToolsMediator& window = Open(ToolType::CameraCharge);
  EXPECT_FALSE(TimeManager()->IsInited(ToolType::CameraCharge, CurrencyType::Soft));
  engine::Transform& strong = world.FindNode("UI/ChargeTools/Batteries/Strong")->GetTransform();
  auto* sticker = world.FindNode("UI/ChargeTools/Batteries/Strong/Sticker");
  const glm::vec3 start = strong.GetPosition();
  const glm::vec3 target = window.View()->BatteryAcceptorPos();
  int callbacks = 0;
  window.StartTutor([&] { ++callbacks; });
  // This frame begins the motion. The ten that follow bring it to about 1.1 s, with the slot on
  // its way to the tool, and the next twelve to about 2.3 s, when it is at rest again.
  Step(0.1f);
  EXPECT_FALSE(sticker->ActiveSelf()) << "the slot holding batteries moves, without its sticker";
  // In frames of a tenth: a frame advances the game clock by a third of a second at most.
  for (int i = 0; i < 10; ++i) Step(0.1f);
  EXPECT_GT(Distance(strong.GetPosition(), start), 10.f);
  EXPECT_LT(Distance(strong.GetPosition(), target), Distance(start, target));
  for (int i = 0; i < 12; ++i) Step(0.1f);
  EXPECT_LT(Distance(strong.GetPosition(), start), 1e-3f) << "back where it was after 2 s";
  EXPECT_TRUE(sticker->ActiveSelf());
  EXPECT_GT(Distance(start, target), 10.f);

  ASSERT_TRUE(hands.DragNodeTo("UI/ChargeTools/Batteries/Strong", "UI/ChargeTools/Acceptor"));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Model().GetCharge(ToolType::CameraCharge), 5);
  EXPECT_TRUE(TimeManager()->IsInited(ToolType::CameraCharge, CurrencyType::Soft));
  ASSERT_TRUE(hands.DragNodeTo("UI/ChargeTools/Batteries/Strong", "UI/ChargeTools/Acceptor"));
  EXPECT_EQ(callbacks, 1) << "a second drop does not run it";
  EXPECT_EQ(Model().GetCharge(ToolType::CameraCharge), 10);
  EXPECT_EQ(used, 2);

  // Without batteries the first slot moves; a second hint replaces a pending one.
  Tools().Batteries.clear();
  // The batteries were cleared directly in the save, so the slots are refreshed by hand before
  // StartTutor picks one to animate.
  window.RefreshBatterySlots();
  engine::Transform& weak = world.FindNode("UI/ChargeTools/Batteries/Weak")->GetTransform();
  const glm::vec3 weakStart = weak.GetPosition();
  int first = 0;
  int second = 0;
  window.StartTutor([&] { ++first; });
  window.StartTutor([&] { ++second; });
  Step(0.1f);
  Step(1.f);
  EXPECT_GT(Distance(weak.GetPosition(), weakStart), 10.f);
  window.View()->BatteryDrop.Raise(nullptr);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ChargeToolsWindowTest, TheSliderFollowsTheChargeOfTheShownVariantOnly) {
  Model().GiveChargeTool(ToolType::ShovelCharge, "Tool0Soft");
  Model().GiveChargeTool(ToolType::CameraCharge, "Camera0Soft");
  // Records ownership of the hard camera without making it current, so AddCharge by type alone
  // still reaches the soft one: 4 + 3 = 7.
  Model().SetToolId("Camera0Hard");
  SetCharge(ToolType::CameraCharge, CurrencyType::Soft, 4);
  SetCharge(ToolType::CameraCharge, CurrencyType::Hard, 2);
  Open(ToolType::CameraCharge);
  EXPECT_EQ(Slider(), 4.f);
  Model().RemoveDeltaCharge(ToolType::ShovelCharge);
  EXPECT_EQ(Slider(), 4.f) << "the sickle's charge";
  // Names the hard tool by its record, raising its charge from 2 to 3. ChargeUpdated carries a
  // tool type and a charge but no currency, so the window cannot tell from the event alone which
  // variant moved.
  Model().AddCharge(db->FindToolById("Camera0Hard"), 1);
  EXPECT_EQ(Model().GetCharge(ToolType::CameraCharge, CurrencyType::Hard), 3);
  EXPECT_EQ(Slider(), 4.f) << "the hard variant's charge while the soft one is shown";
  Model().AddCharge(ToolType::CameraCharge, 3);
  EXPECT_EQ(Slider(), 7.f);

  // Selecting the owned hard variant shows its figures and charge.
  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Variants/Hard"));
  EXPECT_TRUE(alerts->calls.empty());
  EXPECT_EQ(Window().CurrentCurrency(), CurrencyType::Hard);
  EXPECT_EQ(Slider(), 3.f);
  EXPECT_EQ(Window().View()->_toolInfo->_restoreSpeed->GetText(), "514 units/h ");
  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Use"));
  EXPECT_EQ(chosen, Lines{"CameraCharge Hard"});
}

// Without a tool the model answers a charge of 0 and a maximum of 1, which keeps the slider's
// range usable. Opening must select Soft without the alert that a player's tap on a missing
// variant causes.
TEST_F(ChargeToolsWindowTest, AToolTypeWithoutAToolOpensQuietlyWithNothingToShow) {
  ChargeToolsMediator& window = Open(ToolType::ShovelCharge);
  EXPECT_TRUE(alerts->calls.empty()) << "no 'no such tool' on opening";
  EXPECT_EQ(window.CurrentCurrency(), CurrencyType::Soft);
  EXPECT_TRUE(window.View()->_softToggle->IsOn());
  EXPECT_EQ(window.View()->_toolInfo->_maxCharge->GetText(), "");
  EXPECT_EQ(Slider(), 0.f);
  EXPECT_EQ(window.View()->_chargeSlider->GetMaxValue(), 1.f);
  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Variants/Hard"));
  EXPECT_EQ(alerts->calls, Lines{"simple You need the right tool for this."}) << "told once";
}

TEST_F(ChargeToolsWindowTest, SeasonConsumablesShowTheirLifetimeLeftAndLeadToTheShopInASeason) {
  ChargeToolsMediator& window = Open(ToolType::CameraCharge);
  ASSERT_EQ(window.ConsumableSlots().size(), 3u);
  auto slot = [&](int i) { return window.ConsumableSlots()[static_cast<std::size_t>(i)].Get(); };
  EXPECT_FALSE(slot(0)->_plus->GetNode().ActiveSelf()) << "no season: no plus";

  // Expiry times are built on the device clock, not on the manual game clock that Step has already
  // moved.
  const DateTime now = core::DeviceClock::UtcNow();
  seasons->open = true;
  seasons->duration = TimeSpan::FromDays(10);
  // Lens and Tripod cover the two ways a lifetime is measured, the consumable's own and the
  // season's. Bait stays out of the map, so its slot shows the off sprite, an empty filler and,
  // during a season, the plus.
  consumables->held[progress::SeasonConsumableType::Lens] = {now + TimeSpan::FromHours(12), CurrencyType::Soft};
  consumables->held[progress::SeasonConsumableType::Tripod] = {now + TimeSpan::FromDays(5), CurrencyType::Hard};
  consumables->changed.Raise();
  EXPECT_TRUE(slot(0)->_plus->GetNode().ActiveSelf());
  EXPECT_EQ(slot(0)->_filler->GetFillAmount(), 0.f);
  EXPECT_FALSE(slot(1)->_plus->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(slot(1)->_filler->GetFillAmount(), 0.5f) << "12 of its own 24 hours";
  EXPECT_FLOAT_EQ(slot(2)->_filler->GetFillAmount(), 0.5f) << "5 of the season's 10 days";
  EXPECT_EQ(slot(1)->_image->GetSprite()->GetName(), "consumable_lens");
  EXPECT_EQ(slot(0)->_image->GetSprite()->GetName(), "consumable_bait_off");

  int shopCalls = 0;
  window.HardShopCalled += [&] { ++shopCalls; };
  ASSERT_TRUE(hands.Tap("UI/ChargeTools/Consumables/Bait/Plus"));
  EXPECT_EQ(shopCalls, 1);
  // No event announces the closed season, so OnHardShopCall has to ask the season manager at the
  // moment of the call; it alerts and leaves HardShopCalled unraised.
  seasons->open = false;
  window.OnHardShopCall();
  EXPECT_EQ(shopCalls, 1);
  EXPECT_EQ(alerts->calls, Lines{"season over"});
}

// The fill is the time left divided by the lifetime and is not clamped: 30 h / 24 h = 1.25, and
// six hours past expiry -6 / 24 = -0.25. A lifetime of zero or less gives 0 instead of being used
// as a divisor.
TEST(SeasonConsumableItemViewTest, TheFillIsTheShareOfTheLifetimeLeftAndNeverNaN) {
  core::ScopedDeviceClock clock(*DateTime::ParseIso("2026-05-01T10:00:00Z"), TimeSpan());
  const DateTime now = core::DeviceClock::UtcNow();
  struct Case {
    TimeSpan left, life;
    float fill;
  } cases[] = {{TimeSpan::FromHours(12), TimeSpan::FromHours(24), 0.5f},
               {TimeSpan::FromHours(30), TimeSpan::FromHours(24), 1.25f},
               {-TimeSpan::FromHours(6), TimeSpan::FromHours(24), -0.25f},
               {TimeSpan::FromHours(6), TimeSpan(), 0.f},
               {TimeSpan::FromHours(6), -TimeSpan::FromHours(1), 0.f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(SeasonConsumableItemView::GetFillAmount(now + c.left, c.life), c.fill) << c.left.ToString();
}

}  // namespace
}  // namespace collecting
