// The spells' state machine over a game clock the test sets, spy targets, a video camera without videos (its
// VideoFinished follows on the next frame) and a magic panel built by hand.

#include "collecting/magic/magic_mediator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/models/currency_model.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "ui/fake_hud_mediator.h"
#include "ui/gui_controls_manager.h"
#include "ui/i_dialogue_mediator.h"
#include "ui/phone/i_mobile_mediator.h"
#include "world/map/i_map_mediator.h"
#include "world/video_camera.h"
#include "../engine/recorder.h"

namespace collecting {
namespace {

using Strings = std::vector<std::string>;
using ui::GuiControlID;

// Time stands still until a test moves `now`. Engine frames don't advance it, so a tick can be run
// at an exact second of a spell's timer.
struct MagicClock final : app::ICurrentTimeProvider {
  core::DateTime now = *core::DateTime::ParseIso("2026-05-01T12:00:00");
  core::DateTime CurrentTimeUtc() override { return now; }
};

struct SpyTarget final : ISpell {
  std::string name;
  // One list shared by the spies, so the order of calls across different spells can be compared
  // too. It is held by reference and has to outlive the spy.
  Strings& journal;
  SpellEffect effect;
  SpyTarget(std::string n, Strings& j, SpellEffect e) : name(std::move(n)), journal(j), effect(e) {}
  void CastSpell(SpellEffect& applied) override {
    journal.push_back(name + " cast");
    // The effect travels back through the reference. That is how the mediator learns what to log
    // and to write into the save, so a spy with a distinct effect shows whether the right target
    // was asked.
    applied = effect;
  }
  void DisableSpell() override { journal.push_back(name + " disable"); }
  void InvokeSpell(SpellEffect) override { journal.push_back(name + " invoke"); }
};

struct FakeSpellFactory final : SpellFactory {
  std::map<SpellType, ISpell*> targets;
  ISpell* GetControllerByType(SpellType type) override {
    // Uses find, not operator[], which would insert a null entry for an unknown type. A test
    // removes a target from the map to make this return null.
    auto it = targets.find(type);
    return it == targets.end() ? nullptr : it->second;
  }
};

struct FakeDialogue final : ui::IDialogueMediator {
  Strings shown;
  engine::Event<> continued;
  engine::Event<>& ContinueButtonClicked() override { return continued; }
  // Records speaker and text, with " phone" added when the message is meant for the phone. The
  // continue press never comes by itself: a test raises `continued` to simulate it.
  void ShowMessage(world::InteractiveObjectID id, const std::string& text, bool, bool isPhone) override {
    shown.push_back(core::EnumToString(id) + " " + text + (isPhone ? " phone" : ""));
  }
};

// Plays two parts: the target of the teleport spell, handed out by the factory, and the source of
// the teleport request, raised by a test through `invoked`. Its cast writes no journal entry, so
// tests recognise a teleport by the mediator's own cast event.
struct FakeMap final : world::IMapMediator {
  engine::Event<> invoked;
  engine::Event<>& OnTeleportInvoked() override { return invoked; }
  void SetView(app::Teleport, const std::string&) override {}
  void Show() override {}
  void CastSpell(SpellEffect& applied) override { applied = SpellEffect::Teleport; }
  void DisableSpell() override {}
  void InvokeSpell(SpellEffect) override {}
};

struct FakeMobile final : ui::IMobileMediator {
  int opened = 0;
  void OpenMap() override { ++opened; }
};

app::MagicDef Def(SpellType type, int timeActions, int timeRechage, std::string conversation = "") {
  app::MagicDef def;
  def.SpellType = type;
  // The name follows the type, so NatureChange plays "spell_NatureChange.mp4".
  def.SpellMovie = "spell_" + core::EnumToString(type) + ".mp4";
  def.NativePlayer = world::InteractiveObjectID::NPC_Olvane;
  def.TimeActions = timeActions;
  def.TimeRechage = timeRechage;
  def.Conversation = std::move(conversation);
  return def;
}

// The container outlives the engine, as the game's does.
struct MagicContainer {
  core::di::Container container;
};

// The constructor registers the parts but does not build the mediator; that happens when it is
// first resolved. Tests can therefore still change definitions, targets and saved spells before
// calling Loaded. It does not derive from the test class, so table tests can create a new one for
// each case.
struct MagicFixture : MagicContainer, engine::testing::EngineFixture {
  std::shared_ptr<MagicClock> clock = std::make_shared<MagicClock>();
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::MagicDB> db = std::make_shared<app::MagicDB>();
  std::shared_ptr<ui::testing::FakeHudMediator> hud = std::make_shared<ui::testing::FakeHudMediator>();
  std::shared_ptr<FakeDialogue> dialogue = std::make_shared<FakeDialogue>();
  std::shared_ptr<FakeSpellFactory> factory = std::make_shared<FakeSpellFactory>();
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::shared_ptr<FakeMap> map = std::make_shared<FakeMap>();
  std::shared_ptr<FakeMobile> mobile = std::make_shared<FakeMobile>();
  // Declared above the spies because they keep a reference to it.
  Strings targets;
  SpyTarget nature{"nature", targets, SpellEffect::RainyWeather};
  SpyTarget familiars{"familiars", targets, SpellEffect::SeekerEffectOn};
  SpyTarget time{"time", targets, SpellEffect::DarkDayTime};
  Strings cast, cooled;
  // Gets one entry per raise of the event, so its size also tells how often the restore was
  // announced.
  std::vector<std::map<SpellType, SpellEffect>> restored;
  MagicView* view = nullptr;
  world::VideoCamera* camera = nullptr;

  MagicFixture() {
    // The times are active seconds, then cooldown seconds. NatureChange runs 300 and then 3600, so
    // a cast is over after 3900. Teleport has no active time at all. Tests reach Teleport as
    // MagicDefs[3], so the order counts.
    db->MagicDefs = {Def(SpellType::NatureChange, 300, 3600, "SPELL_NATURE_INTRO"), Def(SpellType::FamiliarShow, 120, 900),
                     Def(SpellType::TimeChange, 600, 1200), Def(SpellType::Teleport, 0, 300)};
    factory->targets = {{SpellType::NatureChange, &nature}, {SpellType::FamiliarShow, &familiars},
                        {SpellType::TimeChange, &time}, {SpellType::Teleport, map.get()}};
    // Shares a pointer without ownership: the count belongs to an empty shared_ptr. An owning
    // pointer would make the container hold itself and later delete an object that is part of this
    // fixture.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance(db);
    container.RegisterInstance<ui::IHudMediator>(hud);
    container.RegisterInstance<ui::IDialogueMediator>(dialogue);
    container.RegisterInstance<SpellFactory>(factory);
    container.RegisterInstance<ui::IAllertHelper>(alerts);
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingleton<ui::GuiControlsManager>();
    container.RegisterSingleton<MagicMediator>();
    // The scene object is registered by node name, so the node created on the next line has to
    // carry the same name. The map and the phone are not registered here; tests that need them do
    // it themselves.
    container.RegisterSceneObject<world::VideoCamera>("Video Camera");
    camera = world.CreateNode("Video Camera")->AddComponent<world::VideoCamera>();
    view = BuildPanel();
    // The HUD must have the panel before its Loaded event is raised. Without one the mediator logs
    // an error and its timers never tick.
    hud->magicPanel = &view->GetNode();
  }

  MagicView* BuildPanel() {
    engine::Node* panel = engine::ui::RectTransform::CreateNode("MagicPanel");
    auto* magic = panel->AddComponent<MagicView>();
    // Pairs each type with the address of its slot in the panel view, so the loop can build one
    // spell view and store it where the view looks for it.
    const std::pair<SpellType, engine::Ref<MagicSpellView>*> spells[] = {
        {SpellType::Teleport, &magic->_teleportSpell}, {SpellType::FamiliarShow, &magic->_familiarSpell},
        {SpellType::NatureChange, &magic->_natureSpell}, {SpellType::TimeChange, &magic->_timeSpell}};
    for (const auto& [type, slot] : spells) {
      engine::Node* node = engine::ui::RectTransform::CreateNode(core::EnumToString(type), panel);
      auto* spell = node->AddComponent<MagicSpellView>();
      spell->SpellType = type;
      spell->_spellButton = engine::Ref<engine::ui::Button>::FromThis(
          engine::ui::RectTransform::CreateNode("Button", node)->AddComponent<engine::ui::Button>());
      spell->_fillerImage = engine::Ref<engine::ui::Image>::FromThis(
          engine::ui::RectTransform::CreateNode("Filler", node)->AddComponent<engine::ui::Image>());
      spell->_timerText = engine::Ref<engine::ui::Text>::FromThis(
          engine::ui::RectTransform::CreateNode("Timer", node)->AddComponent<engine::ui::Text>());
      // The price is a child of the skip button, so hiding the button hides the price along with
      // it.
      engine::Node* skip = engine::ui::RectTransform::CreateNode("Skip", node);
      spell->_skipCoolDownButton = engine::Ref<engine::ui::Button>::FromThis(skip->AddComponent<engine::ui::Button>());
      spell->_skipCoolDownPriceText =
          engine::Ref<engine::ui::Text>::FromThis(engine::ui::RectTransform::CreateNode("Price", skip)->AddComponent<engine::ui::Text>());
      *slot = engine::Ref<MagicSpellView>::FromThis(spell);
    }
    return magic;
  }

  // The first call builds the mediator and later calls return the same one, so anything it reads
  // while being built must be ready by then.
  std::shared_ptr<MagicMediator> Magic() { return container.Resolve<MagicMediator>(); }
  std::shared_ptr<app::CurrencyModel> Wallet() { return container.Resolve<app::CurrencyModel>(); }

  // The mediator built, listening, and the HUD loaded with the weather and time buttons switched on; with
  // `start`, one frame then starts the panel (a tick at the same clock time).
  std::shared_ptr<MagicMediator> Loaded(bool start = true) {
    auto controls = container.Resolve<ui::GuiControlsManager>();
    controls->SetGuiControlState(GuiControlID::BlueMagicButtonInMagicPanel, true);
    controls->SetGuiControlState(GuiControlID::RedMagicButtonInMagicPanel, true);
    auto magic = Magic();
    // The handlers are attached before the HUD's event, because the restored spells are announced
    // while that event runs. Attached later, `restored` would stay empty.
    magic->OnSpellCast() += [this](SpellType t) { cast.push_back(core::EnumToString(t)); };
    magic->OnSpellCooldown() += [this](SpellType t) { cooled.push_back(core::EnumToString(t)); };
    magic->OnActiveSpellsInvoked() += [this](const std::map<SpellType, SpellEffect>& m) { restored.push_back(m); };
    hud->Loaded().Raise();
    if (start) engine.Step(0.1f);
    return magic;
  }

  // Takes effect if called before Loaded, which reads the list. It adds a record without looking
  // for an existing one of the same type, so a test can build a list with doubles.
  void Saved(SpellType type, int secondsAgo, SpellEffect effect = SpellEffect::ClearWeather) {
    auto record = std::make_shared<SpellActive>();
    record->SpellType = type;
    record->SpellStart = clock->now.AddSeconds(-secondsAgo);
    record->LastAppliedEffect = effect;
    save->state.SpellsList.push_back(record);
  }

  // Raises the click event itself, so the tap arrives even when the button is hidden or its
  // control is off.
  void Tap(SpellType type) { view->SpellViewByType(type)->_spellButton.Get()->onClick.Raise(); }
  void TapSkip(SpellType type) { view->SpellViewByType(type)->_skipCoolDownButton.Get()->onClick.Raise(); }
  // Seconds of game clock, then one frame (the tick, and a video's end).
  void Pass(int seconds) {
    // The clock moves before the frame, since the tick in that frame reads it. Pass(0) therefore
    // means one more tick at the same time.
    clock->now = clock->now.AddSeconds(seconds);
    engine.Step(0.1f);
  }
  bool SkipShown(SpellType type) { return view->SpellViewByType(type)->_skipCoolDownButton.Get()->GetNode().ActiveSelf(); }
  std::string Price(SpellType type) { return view->SpellViewByType(type)->_skipCoolDownPriceText.Get()->GetText(); }
  std::string TimerText(SpellType type) { return view->SpellViewByType(type)->_timerText.Get()->GetText(); }
  float Filler(SpellType type) { return view->SpellViewByType(type)->_fillerImage.Get()->GetFillAmount(); }
  // Sets an exact balance by spending whatever is there and then gaining the amount. For zero the
  // gain is left out.
  void Hard(int balance) {
    auto wallet = Wallet();
    wallet->SpendCurrency(wallet->GetCurrentCurrency(app::CurrencyType::Hard), app::CurrencyType::Hard);
    if (balance > 0) wallet->GainCurrency(balance, app::CurrencyType::Hard);
  }
  // A first cast already made long ago: the next tap plays at once.
  void CastNature(MagicMediator& magic) {
    Tap(SpellType::NatureChange);
    if (!dialogue->shown.empty()) dialogue->continued.Raise();
    // Waits for the video's end, three frames at most, so a cast that never completes fails the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 3 && magic.ActivationPending(); ++frame) engine.Step(0.1f);
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
    // checks still run.
    ASSERT_EQ(magic.Data(SpellType::NatureChange)->SpellState, SpellState::IsActive);
  }
};

struct MagicMediatorTest : MagicFixture, ::testing::Test {};

TEST(MagicMediatorRestoreTest, TheStateComesFromTheTimeSinceTheSavedCast) {
  struct Case {
    int secondsAgo;
    SpellState state;
    int waiting;
    // Seconds after the cast at which the restored timer ends.
    int endsAfterCast;
  };
  // Active 300 s, cooldown 3600 s; 310 s after the cast the cooldown ends 3,900 s after it.
  const Case cases[] = {{10, SpellState::IsActive, 300, 300},      {300, SpellState::IsActive, 300, 300},
                        {310, SpellState::InCoolDown, 3600, 3900}, {3900, SpellState::InCoolDown, 3600, 3900},
                        {3901, SpellState::IsAvailable, 3600, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    MagicFixture f;
    const core::DateTime start = f.clock->now;
    f.Saved(SpellType::NatureChange, c.secondsAgo, SpellEffect::RainyWeather);
    engine::LogCapture log;
    // No frame is run. A tick at these same times would already end the active spell at 300 s and
    // hide the restored state.
    auto magic = f.Loaded(false);
    const SpellData* data = magic->Data(SpellType::NatureChange);
    EXPECT_EQ(data->SpellState, c.state);
    EXPECT_EQ(data->WaitingTime, c.waiting);
    // Compares the end of the timer and not the stored start. For a cast 310 s ago the cooldown
    // must end 3590 s from now, which is 3900 less 310.
    if (c.endsAfterCast >= 0)
      EXPECT_EQ(data->StartingTime.AddSeconds(data->WaitingTime), start.AddSeconds(c.endsAfterCast - c.secondsAgo));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[MagicMediator] NatureChange restored " + core::EnumToString(c.state)));
    ASSERT_EQ(f.restored.size(), 1u);
    EXPECT_EQ(f.restored[0].count(SpellType::NatureChange), c.state == SpellState::IsActive ? 1u : 0u);
    EXPECT_EQ(f.SkipShown(SpellType::NatureChange), c.state == SpellState::InCoolDown);
    // The price is that of the full 3600 s, even when part of the cooldown has already passed.
    if (c.state == SpellState::InCoolDown) EXPECT_EQ(f.Price(SpellType::NatureChange), std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(3600)));
    EXPECT_TRUE(f.targets.empty()) << "no cast on restore";
  }
}

TEST_F(MagicMediatorTest, ASavedListWithUnknownAndDoubledTypesKeepsTheFirstRecordOfEach) {
  // The first record is 10 s old and so still active. Its double, 5000 s old, would make the spell
  // available, so the state reveals which of the two was used.
  Saved(SpellType::TimeChange, 10, SpellEffect::DarkDayTime);
  Saved(static_cast<SpellType>(9), 10);
  Saved(SpellType::TimeChange, 5000, SpellEffect::LightDayTime);
  engine::LogCapture log;
  auto magic = Loaded();
  EXPECT_EQ(magic->Data(SpellType::TimeChange)->SpellState, SpellState::IsActive);
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0], (std::map<SpellType, SpellEffect>{{SpellType::TimeChange, SpellEffect::DarkDayTime}}));
  // One warning for the unknown type and one for the double.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  // Casting again updates the first record, the one that was restored.
  Pass(600);
  // The pass before this one covers the 600 s of active time, this one the 1200 s of cooldown.
  Pass(1200);
  EXPECT_EQ(magic->Data(SpellType::TimeChange)->SpellState, SpellState::IsAvailable);
  Tap(SpellType::TimeChange);
  EXPECT_TRUE(dialogue->shown.empty());
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(targets, (Strings{"time disable", "time cast"})) << "the restored effect ends, then the new cast";
  EXPECT_EQ(save->state.SpellsList[0]->LastAppliedEffect, SpellEffect::DarkDayTime);
  EXPECT_EQ(save->state.SpellsList[0]->SpellStart, clock->now);
  // No record is added, and the unknown one and the double are kept in the save rather than
  // dropped.
  EXPECT_EQ(save->state.SpellsList.size(), 3u);
}

TEST_F(MagicMediatorTest, AFirstCastShowsTheMessageThenPlaysTheVideoThenApplies) {
  auto magic = Loaded();
  Tap(SpellType::NatureChange);
  EXPECT_EQ(dialogue->shown, Strings{"NPC_Olvane SPELL_NATURE_INTRO phone"});
  engine.Step(0.1f);
  EXPECT_TRUE(targets.empty()) << "waits for the continue button";
  // The press starts the video but applies nothing yet; the video's end, and with it the cast,
  // comes with the next frame.
  dialogue->continued.Raise();
  EXPECT_TRUE(targets.empty()) << "waits for the video";
  engine::LogCapture log;
  engine.Step(0.1f);
  EXPECT_EQ(targets, Strings{"nature cast"});
  EXPECT_EQ(cast, Strings{"NatureChange"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[MagicMediator] NatureChange cast, effect RainyWeather"));
  // The save had no record for this spell, so the cast had to create one. From then on the spell
  // no longer counts as used for the first time.
  ASSERT_EQ(save->state.SpellsList.size(), 1u);
  EXPECT_EQ(save->state.SpellsList[0]->LastAppliedEffect, SpellEffect::RainyWeather);
  // A handler left behind would react to the continue press of any later dialogue and start the
  // spell again.
  EXPECT_EQ(dialogue->continued.Count(), 0u) << "the message handler removed itself";
  // Active: a tap does nothing.
  Tap(SpellType::NatureChange);
  engine.Step(0.1f);
  EXPECT_EQ(targets, Strings{"nature cast"});
  EXPECT_EQ(dialogue->shown.size(), 1u);
}

TEST_F(MagicMediatorTest, TheCycleRunsActiveThenCooldownThenAvailable) {
  // The saved cast is far older than the 3900 s of a whole cycle, so the spell starts available
  // but already has a record.
  Saved(SpellType::NatureChange, 100000);
  auto magic = Loaded();
  const std::string price = std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(3600));
  CastNature(*magic);
  EXPECT_TRUE(dialogue->shown.empty()) << "a saved record: no first-use message";
  // Half of the 300 active seconds, hence a filler of 0.5. The next 150 reach the limit exactly,
  // and the tick at that moment already ends the spell.
  Pass(150);
  EXPECT_FLOAT_EQ(Filler(SpellType::NatureChange), 0.5f);
  Pass(150);
  EXPECT_EQ(targets, (Strings{"nature cast", "nature disable"}));
  EXPECT_EQ(magic->Data(SpellType::NatureChange)->SpellState, SpellState::InCoolDown);
  EXPECT_TRUE(SkipShown(SpellType::NatureChange));
  EXPECT_EQ(Price(SpellType::NatureChange), price);
  Pass(1);
  EXPECT_EQ(TimerText(SpellType::NatureChange), "59:59");
  EXPECT_EQ(magic->GetSkipCoolDownPrice(SpellType::NatureChange), std::stoi(price));
  // Brings the cooldown to 3599 of 3600 s. The price must not have fallen with the remaining time,
  // and the cooldown event must not have come one second early.
  Pass(3598);
  EXPECT_EQ(TimerText(SpellType::NatureChange), "00:01");
  EXPECT_EQ(magic->GetSkipCoolDownPrice(SpellType::NatureChange), std::stoi(price)) << "the same at the end";
  EXPECT_TRUE(cooled.empty());
  engine::LogCapture log;
  Pass(1);
  EXPECT_EQ(cooled, Strings{"NatureChange"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[MagicMediator] NatureChange available"));
  EXPECT_FALSE(SkipShown(SpellType::NatureChange));
  EXPECT_EQ(TimerText(SpellType::NatureChange), "");
  EXPECT_EQ(Filler(SpellType::NatureChange), 0.f);
}

TEST_F(MagicMediatorTest, TwoTapsBeforeTheVideoCastOnce) {
  Saved(SpellType::NatureChange, 100000);
  container.RegisterInstance<world::IMapMediator>(map);
  // Unlocks the teleport, so the map's request below is refused because another cast is pending
  // and not because the spell is locked.
  container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(GuiControlID::PurpleMagicButtonInMagicPanel, true);
  auto magic = Loaded();
  Tap(SpellType::NatureChange);
  Tap(SpellType::NatureChange);
  map->invoked.Raise();
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(targets, Strings{"nature cast"});
  EXPECT_EQ(cast, Strings{"NatureChange"});
  EXPECT_EQ(save->state.SpellsList.size(), 1u);
}

TEST_F(MagicMediatorTest, AVideoAlreadyPlayingRefusesTheSpellRatherThanWaitingForever) {
  Saved(SpellType::NatureChange, 100000);
  auto magic = Loaded();
  world::VideoCutColor other;
  // The video is put on the camera's list so that playing it by name keeps the camera busy. The
  // assertion below confirms this before the spell is tapped.
  other.VideoName = "Other.mp4";
  camera->_videoCutColor.push_back(other);
  camera->PlayVideoByName("Other.mp4", false);
  ASSERT_TRUE(camera->IsPlaying());
  engine::LogCapture log;
  Tap(SpellType::NatureChange);
  // Nothing may stay pending. Otherwise the end of the other video would be taken for the end of
  // the spell's own and would cast it.
  EXPECT_FALSE(magic->ActivationPending());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "Another video is playing"));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_FALSE(camera->IsPlaying());
  EXPECT_TRUE(targets.empty()) << "the other video's end casts nothing";
  // The refusal must leave no trace: once the camera is free, the same tap works.
  CastNature(*magic);
  EXPECT_EQ(targets, Strings{"nature cast"});
}

TEST_F(MagicMediatorTest, APaidSkipEndsTheCooldownOnTheNextTick) {
  // 400 s after the cast the 300 active seconds are over and the cooldown is 100 s old.
  Saved(SpellType::NatureChange, 400);
  auto magic = Loaded();
  const int price = magic->GetSkipCoolDownPrice(SpellType::NatureChange);
  // Exactly the price, so this also checks that an equal balance is enough.
  Hard(price);
  TapSkip(SpellType::NatureChange);
  ASSERT_EQ(alerts->calls, Strings{"spend Hard " + std::to_string(price)});
  // Answers the open question with yes. The money is taken right away, but the cooldown event
  // waits for the next tick and must come once, even if a further tick follows.
  alerts->Close(true);
  EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Hard), 0);
  EXPECT_TRUE(cooled.empty());
  Pass(0);
  EXPECT_EQ(cooled, Strings{"NatureChange"});
  Pass(0);
  EXPECT_EQ(cooled.size(), 1u);
  EXPECT_EQ(magic->Data(SpellType::NatureChange)->SpellState, SpellState::IsAvailable);
}

TEST_F(MagicMediatorTest, ASkipConfirmedLateChecksAgain) {
  struct Case {
    const char* name;
    bool cooldownEnds;
    bool balanceFalls;
    int spent;
    Strings alertsAfterConfirm;
    SpellState state;
  };
  const Case cases[] = {
      {"cooldown over meanwhile", true, false, 0, {}, SpellState::IsAvailable},
      {"balance fell meanwhile", false, true, 0, {"bank Hard"}, SpellState::InCoolDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MagicFixture f;
    f.Saved(SpellType::NatureChange, 400);
    auto magic = f.Loaded();
    const int price = magic->GetSkipCoolDownPrice(SpellType::NatureChange);
    f.Hard(price);
    f.TapSkip(SpellType::NatureChange);
    ASSERT_EQ(f.alerts->calls.size(), 1u);
    // Emptied so that the later comparison sees just the alerts that follow the confirmation.
    f.alerts->calls.clear();
    // 400 + 4000 s lies beyond the 3900 s cycle, so the spell is available again while the
    // question is still open.
    if (c.cooldownEnds) f.Pass(4000);
    if (c.balanceFalls) f.Hard(price - 1);
    // Read after the balance was lowered, because Hard itself spends and gains. The difference
    // then measures what the confirmation took.
    const int before = f.Wallet()->GetCurrentCurrency(app::CurrencyType::Hard);
    f.alerts->Close(true);
    f.Pass(0);
    EXPECT_EQ(before - f.Wallet()->GetCurrentCurrency(app::CurrencyType::Hard), c.spent);
    EXPECT_EQ(f.alerts->calls, c.alertsAfterConfirm);
    EXPECT_EQ(magic->Data(SpellType::NatureChange)->SpellState, c.state);
  }
}

TEST_F(MagicMediatorTest, AShortBalanceOffersTheBankAndNothingElse) {
  Saved(SpellType::NatureChange, 400);
  auto magic = Loaded();
  // One unit short of the price, the closest balance that must be refused. The alert list then
  // holds the bank offer and no question about spending.
  Hard(magic->GetSkipCoolDownPrice(SpellType::NatureChange) - 1);
  TapSkip(SpellType::NatureChange);
  EXPECT_EQ(alerts->calls, Strings{"bank Hard"});
  EXPECT_EQ(magic->Data(SpellType::NatureChange)->SpellState, SpellState::InCoolDown);
}

TEST_F(MagicMediatorTest, ASpellWithoutTargetOrDefinitionStaysAvailableAndDoesNothing) {
  // Two ways for a spell to be unusable: TimeChange keeps its definition but loses its target,
  // FamiliarShow the reverse. Both changes come before the mediator is built.
  factory->targets.erase(SpellType::TimeChange);
  std::erase_if(db->MagicDefs, [](const app::MagicDef& d) { return d.SpellType == SpellType::FamiliarShow; });
  engine::LogCapture log;
  auto magic = Loaded();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MagicMediator] No definition for FamiliarShow"));
  for (SpellType type : {SpellType::TimeChange, SpellType::FamiliarShow}) {
    SCOPED_TRACE(core::EnumToString(type));
    Tap(type);
    EXPECT_FALSE(magic->ActivationPending());
    Pass(1);
    EXPECT_EQ(magic->Data(type)->SpellState, SpellState::IsAvailable);
  }
  EXPECT_TRUE(targets.empty());
  EXPECT_TRUE(dialogue->shown.empty());
  // A record written for a cast that never happened would be restored as an active spell or a
  // cooldown the next time.
  EXPECT_TRUE(save->state.SpellsList.empty());
}

TEST_F(MagicMediatorTest, TheTeleportButtonOnlyOpensTheMapAndTheMapCastsIt) {
  container.RegisterInstance<world::IMapMediator>(map);
  container.RegisterInstance<ui::IMobileMediator>(mobile);
  auto magic = Loaded();
  map->invoked.Raise();
  EXPECT_FALSE(magic->ActivationPending()) << "the teleport is locked while its control is off";
  container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(GuiControlID::PurpleMagicButtonInMagicPanel, true);
  engine.Step(0.1f);
  Tap(SpellType::Teleport);
  EXPECT_EQ(mobile->opened, 1);
  EXPECT_FALSE(magic->ActivationPending()) << "the button only opens the map";
  int animations = 0;
  magic->OnTeleportAnimationStarted() += [&] { ++animations; };
  map->invoked.Raise();
  // The animation event comes with the map's request itself, before any frame, whereas the cast
  // waits for the video.
  EXPECT_EQ(animations, 1);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(cast, Strings{"Teleport"});
  // Active time 0: the cooldown starts on the first tick.
  Pass(0);
  EXPECT_EQ(magic->Data(SpellType::Teleport)->SpellState, SpellState::InCoolDown);
  EXPECT_FLOAT_EQ(magic->TeleportCoolDownValue(), 1.f);
  // Half of the teleport's 300 s cooldown, counted down from 1 to 0.
  Pass(150);
  EXPECT_FLOAT_EQ(magic->TeleportCoolDownValue(), 0.5f);
  map->invoked.Raise();
  EXPECT_EQ(alerts->calls.size(), 1u) << "in cooldown the map's request offers the skip";
  magic->DEBUG_SkipCoolDown();
  // The value drops to 0 at once, but the state changes with the next tick. In between, the filler
  // is drawn with no waiting time left and must not divide by it.
  EXPECT_EQ(magic->TeleportCoolDownValue(), 0.f);
  EXPECT_FALSE(std::isnan(Filler(SpellType::Teleport)));
  Pass(0);
  EXPECT_EQ(magic->Data(SpellType::Teleport)->SpellState, SpellState::IsAvailable);
}

TEST_F(MagicMediatorTest, TheTeleportRequestWhileActiveIsAnError) {
  // With the usual active time of 0 the first tick would start the cooldown, leaving no active
  // teleport to test. The clock does not move below, so 60 s is ample.
  db->MagicDefs[3].TimeActions = 60;
  container.RegisterInstance<world::IMapMediator>(map);
  // Builds the mediator before the control is unlocked. Loaded then resolves the same instance,
  // not a second one.
  Magic();
  container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(GuiControlID::PurpleMagicButtonInMagicPanel, true);
  auto magic = Loaded();
  map->invoked.Raise();
  engine.Step(0.1f);
  engine.Step(0.1f);
  ASSERT_EQ(magic->Data(SpellType::Teleport)->SpellState, SpellState::IsActive);
  engine::LogCapture log;
  map->invoked.Raise();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The teleport spell can't be in state IsActive"));
}

TEST_F(MagicMediatorTest, WithoutAMapTheTeleportButtonWarnsAndNothingChanges) {
  container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(GuiControlID::PurpleMagicButtonInMagicPanel, true);
  // The phone is there and the control is on, so the missing map is the one reason for the
  // refusal.
  container.RegisterInstance<ui::IMobileMediator>(mobile);
  auto magic = Loaded();
  engine::LogCapture log;
  Tap(SpellType::Teleport);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MagicMediator] No map yet"));
  EXPECT_EQ(mobile->opened, 0);
}

TEST_F(MagicMediatorTest, AZeroWaitingTimeGivesAFullFillerNeverNaN) {
  Saved(SpellType::NatureChange, 10);
  auto magic = Loaded();
  // The skip shortens the active time too. The filler is checked before the tick, while the
  // waiting time is zero, and the tick then moves the spell on by one state: to cooldown, not to
  // available.
  magic->DEBUG_SkipCoolDown();
  EXPECT_FALSE(std::isnan(Filler(SpellType::NatureChange)));
  Pass(0);
  EXPECT_EQ(targets, Strings{"nature disable"});
  EXPECT_EQ(magic->Data(SpellType::NatureChange)->SpellState, SpellState::InCoolDown);
}

TEST_F(MagicMediatorTest, WithoutAPanelTheTargetsStillHearTheRestore) {
  hud->magicPanel = nullptr;
  Saved(SpellType::NatureChange, 10, SpellEffect::RainyWeather);
  engine::LogCapture log;
  auto magic = Loaded();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MagicMediator] The HUD has no magic panel: no spell can be cast"));
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0], (std::map<SpellType, SpellEffect>{{SpellType::NatureChange, SpellEffect::RainyWeather}}));
  // By now the cast is 410 s old. With a ticking panel the 300 active seconds would have ended and
  // the target would have recorded "nature disable".
  Pass(400);
  EXPECT_TRUE(targets.empty()) << "no panel, no tick";
}

TEST_F(MagicMediatorTest, TheSpellButtonsFollowTheirControls) {
  auto controls = container.Resolve<ui::GuiControlsManager>();
  Loaded();
  // Reads whether the spell's whole view is active, not just its button. No frame runs between the
  // checks, so the views must follow the controls at once.
  auto shown = [&](SpellType t) { return view->SpellViewByType(t)->GetNode().ActiveSelf(); };
  EXPECT_TRUE(shown(SpellType::NatureChange));
  EXPECT_TRUE(shown(SpellType::TimeChange));
  EXPECT_FALSE(shown(SpellType::Teleport)) << "its stored state at load";
  controls->SetGuiControlState(GuiControlID::RedMagicButtonInMagicPanel, false);
  EXPECT_FALSE(shown(SpellType::TimeChange));
  EXPECT_TRUE(shown(SpellType::FamiliarShow)) << "no control of its own";
  controls->SetGuiControlState(GuiControlID::PurpleMagicButtonInMagicPanel, true);
  EXPECT_TRUE(shown(SpellType::Teleport));
  controls->SetGuiControlState(GuiControlID::PurpleMagicButtonInMagicPanel, false);
  EXPECT_FALSE(shown(SpellType::Teleport)) << "at once";
  // A control that belongs to no spell must leave the views as they are, both the one with its own
  // control and the one without.
  controls->SetGuiControlState(GuiControlID::MapButton, false);
  EXPECT_TRUE(shown(SpellType::NatureChange));
  EXPECT_TRUE(shown(SpellType::FamiliarShow));
}

}  // namespace
}  // namespace collecting
