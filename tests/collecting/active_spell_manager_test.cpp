// The older spell panel, in a scene of its own (no scene of the game carries it): the model's saved casts
// shared with the HUD's spells, the controller's cast (message, video, record, no effect), and the book with
// its timers: what they show while a spell runs and cools down, the inert skip and the auto-collapse.

#include "collecting/magic/active_spell_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/npc_db.h"
#include "app/fake_save_controller.h"
#include "app/models/currency_model.h"
#include "collecting/magic/magic_main_view_new.h"
#include "collecting/magic/magic_model.h"
#include "collecting/magic/magic_timer.h"
#include "collecting/magic/magic_timer_new.h"
#include "collecting/magic/spell_animation.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/gui_controls_manager.h"
#include "ui/i_dialogue_mediator.h"
#include "world/video_camera.h"
#include "../engine/recorder.h"

namespace collecting {
namespace {

using engine::ui::RectTransform;

// Time stands still until a test moves now, so the seconds left of a spell can be checked exactly.
struct SpellBookClock final : app::ICurrentTimeProvider {
  core::DateTime now = *core::DateTime::ParseIso("2026-05-01T10:00:00Z");
  core::DateTime CurrentTimeUtc() override { return now; }
};

// Keeps the texts it is asked to show and leaves it to the test to raise continued, which stands
// for the player's tap on the button.
struct SpellBookDialogue final : ui::IDialogueMediator {
  engine::Event<> continued;
  std::vector<std::string> shown;
  engine::Event<>& ContinueButtonClicked() override { return continued; }
  void ShowMessage(world::InteractiveObjectID, const std::string& text, bool, bool) override { shown.push_back(text); }
};

// The film's name points to no real file, so playback fails and ends on the next engine step; that
// is how a cast gets finished here without a video. Both times are in seconds. An empty
// conversation means the spell is cast without a message first.
app::MagicDef SpellBookDef(SpellType type, int timeActions, int timeRechage, std::string conversation = "") {
  app::MagicDef def;
  def.SpellType = type;
  def.SpellMovie = "missing_" + core::EnumToString(type) + ".mp4";
  def.TimeActions = timeActions;
  def.TimeRechage = timeRechage;
  def.Conversation = std::move(conversation);
  return def;
}

// The container outlives the engine, as the game's does.
struct SpellBookContainer {
  core::di::Container container;
};

// Bases are built from left to right and destroyed in reverse. With the container first, it is
// still there while the engine takes down nodes that use its services.
struct ActiveSpellManagerTest : SpellBookContainer, engine::testing::EngineFixture, ::testing::Test {
  engine::LogCapture log;
  std::shared_ptr<SpellBookClock> clock = std::make_shared<SpellBookClock>();
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::MagicDB> db = std::make_shared<app::MagicDB>();
  std::shared_ptr<SpellBookDialogue> dialogue = std::make_shared<SpellBookDialogue>();
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::vector<std::string> cast;

  ActiveSpellManagerTest() {
    // From cast to the end of the cooldown the spells take 7500, 1020 and 1800 seconds. Only the
    // first has a message, so the other two are cast as soon as they are activated.
    db->MagicDefs = {SpellBookDef(SpellType::NatureChange, 300, 7200, "SPELL_NATURE_INTRO"),
                     SpellBookDef(SpellType::FamiliarShow, 120, 900), SpellBookDef(SpellType::TimeChange, 600, 1200)};
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance(db);
    container.RegisterInstance(std::make_shared<app::NpcDB>());
    container.RegisterInstance<ui::IDialogueMediator>(dialogue);
    container.RegisterInstance<ui::IAllertHelper>(alerts);
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingleton<ui::GuiControlsManager>();
    container.RegisterSingleton<MagicModel>();
    // Built when first resolved, and it looks at the saved casts at that point. Records must
    // therefore be in the state before the first call of Manager or BuildBook.
    container.RegisterSingleton<ActiveSpellManager>();
    container.RegisterSceneObject<world::VideoCamera>("Video Camera");
    // The node carries the same name as the registration above, which is how the scene object is
    // found.
    world.CreateNode("Video Camera")->AddComponent<world::VideoCamera>();
  }

  std::shared_ptr<ActiveSpellManager> Manager() {
    auto manager = container.Resolve<ActiveSpellManager>();
    // Manager is called many times in a test but is one shared object. The count keeps a second
    // handler from being added, which would list each cast twice.
    if (cast.empty() && !manager->OnSpellCast.Count())
      manager->OnSpellCast += [this](SpellType t) { cast.push_back(core::EnumToString(t)); };
    return manager;
  }
  // Puts a record straight into the state, as if the spell had been cast that many seconds ago. It
  // does not look for an earlier record of the same type, so a test can save two.
  void Saved(SpellType type, int secondsAgo) {
    auto record = std::make_shared<SpellActive>();
    record->SpellType = type;
    record->SpellStart = clock->now.AddSeconds(-secondsAgo);
    save->state.SpellsList.push_back(record);
  }
  // Spells are measured by the clock, and the components look at it when the engine steps. So the
  // clock moves first, by any amount, and one short frame then lets them catch up.
  void Elapse(int seconds) {
    clock->now = clock->now.AddSeconds(seconds);
    engine.Step(0.1f);
  }

  template <class T>
  static engine::Ref<T> Part(engine::Node* parent, const char* name) {
    return engine::Ref<T>::FromThis(RectTransform::CreateNode(name, parent)->AddComponent<T>());
  }
  static engine::Ref<toolkit::UILabelWrapper> Label(engine::Node* parent, const char* name) {
    engine::Node* node = RectTransform::CreateNode(name, parent);
    auto* label = node->AddComponent<toolkit::UILabelWrapper>();
    // The text sits on the same node as the wrapper, which is where Text() below looks for it.
    label->SetLabel(node->AddComponent<engine::ui::Text>());
    return engine::Ref<toolkit::UILabelWrapper>::FromThis(label);
  }

  // The book with its three timers, as a scene would carry it.
  MagicMainViewNew* BuildBook() {
    auto controls = container.Resolve<ui::GuiControlsManager>();
    // The blue switch belongs to the nature timer and the red one to the time timer. The familiar
    // timer has none, so nothing is turned on for it.
    controls->SetGuiControlState(ui::GuiControlID::MagicControl, true);
    controls->SetGuiControlState(ui::GuiControlID::BlueMagicButtonInMagicPanel, true);
    controls->SetGuiControlState(ui::GuiControlID::RedMagicButtonInMagicPanel, true);
    engine::Node* root = RectTransform::CreateNode("SpellBook");
    engine::Node* book = RectTransform::CreateNode("Book", root);
    auto* view = book->AddComponent<MagicMainViewNew>();
    view->_collapsSpells = Part<engine::ui::Button>(book, "Crystal");
    engine::Node* row = RectTransform::CreateNode("Spells", book);
    // The row starts hidden, so the book is closed until the crystal is clicked.
    row->SetActive(false);
    view->_spells = engine::Ref<engine::Node>::FromThis(row);
    view->SecToCollapseMagic = 5;
    // Pairs each spell with the address of the view's field for its timer, so that one loop can
    // build all three and fill in the fields.
    const std::pair<SpellType, engine::Ref<MagicTimerNew>*> timers[] = {{SpellType::NatureChange, &view->_natureSpells},
                                                                        {SpellType::FamiliarShow, &view->_familiarSpells},
                                                                        {SpellType::TimeChange, &view->_timeChangeSpells}};
    for (const auto& [type, slot] : timers) {
      engine::Node* node = RectTransform::CreateNode(core::EnumToString(type), row);
      auto* timer = node->AddComponent<MagicTimerNew>();
      timer->SpellType = type;
      timer->_magicMainViewNew = engine::Ref<MagicMainViewNew>::FromThis(view);
      timer->_spellButton = Part<engine::ui::Button>(node, "Button");
      timer->_fillerImage = Part<engine::ui::Image>(node, "Filler");
      timer->_timeLable = Label(node, "Time");
      timer->_skipCoolDawnButton = Part<engine::ui::Button>(node, "Skip");
      timer->_skipCooldownButtonLabel = Label(node, "Price");
      // The services go in before Initialize, so the timer has them from its first call on.
      Inject(*timer);
      timer->Initialize();
      *slot = engine::Ref<MagicTimerNew>::FromThis(timer);
    }
    // The view gets the same manager, clock and switches as its timers, so both judge a spell by
    // the same time and state.
    view->ActiveSpellManager = Manager();
    view->CurrentTimeProvider = clock;
    view->GuiControlsManager = controls;
    engine.Step(0.1f);
    return view;
  }
  // Takes the base type, so the book's timers and the earlier variant are supplied in the same
  // way.
  void Inject(MagicTimerBase& timer) {
    timer.ActiveSpellManager = Manager();
    timer.CurrentTimeProvider = clock;
    timer.CurrencyModel = container.Resolve<app::CurrencyModel>();
    timer.AllertHelper = alerts;
    timer.GuiControlsManager = container.Resolve<ui::GuiControlsManager>();
  }
  static bool Shown(const engine::Ref<toolkit::UILabelWrapper>& label) { return label->GetNode().ActiveSelf(); }
  // Reads the text component itself, so a check sees what is displayed.
  static std::string Text(const engine::Ref<toolkit::UILabelWrapper>& label) {
    return label->GetNode().GetComponent<engine::ui::Text>()->GetText();
  }
};

TEST_F(ActiveSpellManagerTest, TheModelAppendsAFirstCastAndMovesTheSavedStartOfALaterOne) {
  auto model = container.Resolve<MagicModel>();
  EXPECT_TRUE(model->IsFirstTimeMagic(SpellType::FamiliarShow));
  // A spell that was not cast yet gives null and a warning, so a caller has to be ready for both.
  EXPECT_EQ(model->GetSpellState(SpellType::FamiliarShow), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find spell"));
  const auto first = model->StartTimeMagic(SpellType::FamiliarShow);
  ASSERT_EQ(save->state.SpellsList.size(), 1u);
  // On a first cast, the record returned is the very one in the saved list.
  EXPECT_EQ(save->state.SpellsList[0], first);
  clock->now = clock->now.AddSeconds(50);
  const auto later = model->StartTimeMagic(SpellType::FamiliarShow);
  // A later cast moves the start of the saved record, so casting through the model leaves one
  // record for a type.
  ASSERT_EQ(save->state.SpellsList.size(), 1u);
  // Holding on to what StartTimeMagic returned is thus no substitute for looking up the saved
  // record: changing this one would not reach the save.
  EXPECT_NE(later, first) << "a separate record, not in the list";
  EXPECT_EQ(first->SpellStart, clock->now);
  EXPECT_EQ(later->SpellStart, clock->now);
  EXPECT_EQ(model->GetMagicVideo(SpellType::TimeChange), "missing_TimeChange.mp4");
}

TEST_F(ActiveSpellManagerTest, AtStartTheLastSavedCastStillRunningBecomesTheCurrentOne) {
  // The spells last 1020, 1800 and 7500 seconds in all, so the casts 100, 10 and 1700 seconds ago
  // still count, the last one because its cooldown runs until 1800.
  Saved(SpellType::FamiliarShow, 100);
  Saved(SpellType::TimeChange, 2000);  // 600 + 1200 is over
  Saved(SpellType::NatureChange, 10);
  Saved(SpellType::TimeChange, 1700);
  auto manager = Manager();
  ASSERT_NE(manager->SpellState(), nullptr);
  // The place in the list decides, not the time of the cast: the nature spell was cast just 10
  // seconds ago, yet the later entry wins.
  EXPECT_EQ(manager->SpellState(), save->state.SpellsList[3]);
  EXPECT_EQ(manager->CurrentSpellType(), SpellType::TimeChange);
}

TEST_F(ActiveSpellManagerTest, AFirstCastShowsTheMessageThenPlaysTheVideoAndRecordsWithoutAnEffect) {
  auto manager = Manager();
  std::vector<std::string> views;
  // Notes the spell with its remaining effect and cooldown, so one line shows both values the
  // panel would receive.
  manager->UpdateView += [&](const SpellAgregator& a) {
    views.push_back(core::EnumToString(a.SpellData->SpellType) + " " + std::to_string(a.MagicEffectValue) + " " +
                    std::to_string(a.CoolDownValue));
  };
  manager->ActivateMagic(SpellType::NatureChange);
  EXPECT_EQ(dialogue->shown, (std::vector<std::string>{"SPELL_NATURE_INTRO"}));
  // While the message is open nothing has been cast; the cast waits for the continue button.
  EXPECT_TRUE(cast.empty());
  dialogue->continued.Raise();
  EXPECT_EQ(cast, (std::vector<std::string>{"NatureChange"})) << "raised as the video starts";
  // The record is written when the video ends, not when it starts. Until then the state shows no
  // trace of the cast.
  EXPECT_TRUE(save->state.SpellsList.empty());
  engine.Step(0.1f);  // the missing video fails and ends
  ASSERT_EQ(save->state.SpellsList.size(), 1u);
  EXPECT_EQ(save->state.SpellsList[0]->SpellStart, clock->now);
  EXPECT_EQ(save->state.SpellsList[0]->LastAppliedEffect, SpellEffect::Empty) << "no effect applied";
  // One update, with the full 300 and 7200 seconds, because no time has passed since the cast.
  EXPECT_EQ(views, (std::vector<std::string>{"NatureChange 300 7200"}));
  // The handler is taken off again after use. Left in place, it would start this cast once more
  // whenever another dialogue was continued.
  EXPECT_EQ(dialogue->continued.Count(), 0u);
  manager->ActivateMagic(SpellType::NatureChange);
  EXPECT_EQ(dialogue->shown.size(), 1u) << "the message shows on the first cast only";
}

TEST_F(ActiveSpellManagerTest, ACastFromTheHudPanelShowsAsRunningAtTheBooksStart) {
  // 120 of the 300 active seconds are over, so the spell is still working and not yet cooling
  // down.
  Saved(SpellType::NatureChange, 120);
  MagicMainViewNew* book = BuildBook();
  MagicTimerNew& nature = *book->_natureSpells.Get();
  // True for the timer that has a running cast, and false below for the familiar one, which has
  // none.
  EXPECT_TRUE(nature.ButtonClick());
  book->_collapsSpells->onClick.Raise();
  engine.Step(0.1f);
  ASSERT_NE(nature.Agregator().SpellData, nullptr);
  // During the active time the filler grows with the seconds gone: 120 / 300 = 0.4.
  EXPECT_NEAR(nature._fillerImage->GetFillAmount(), 120.f / 300.f, 1e-3f);
  EXPECT_FALSE(book->_familiarSpells->ButtonClick());
  nature._spellButton->onClick.Raise();
  EXPECT_TRUE(cast.empty()) << "a tap while the spell runs does nothing";
}

TEST_F(ActiveSpellManagerTest, ACooldownShowsHoursAndMinutesLeftAndTheSkipSpendsNothing) {
  // 300 s active and 7200 s of cooldown: 1 h 5 min 30 s left at 300 + 7200 - 3930 = 3570 s after the cast.
  Saved(SpellType::NatureChange, 3570);
  MagicMainViewNew* book = BuildBook();
  MagicTimerNew& nature = *book->_natureSpells.Get();
  book->SecToCollapseMagic = 100000;  // open for the whole test
  book->_collapsSpells->onClick.Raise();
  engine.Step(0.1f);
  EXPECT_TRUE(Shown(nature._timeLable));
  // The label shows whole hours and minutes; the 30 seconds are cut off and not rounded up.
  EXPECT_EQ(Text(nature._timeLable), "01:05");
  // The price follows from the seconds still to wait, here 3930, not from the full length of the
  // cooldown.
  EXPECT_EQ(Text(nature._skipCooldownButtonLabel), std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(3930)));
  EXPECT_TRUE(nature._skipCoolDawnButton->GetNode().ActiveSelf());
  EXPECT_FALSE(nature._spellButton->IsInteractable());
  // While cooling, the filler runs the other way and empties. The cast was 3570 seconds ago and
  // 300 of them were active, so 3270 of 7200 are gone and about 0.546 is left.
  EXPECT_NEAR(nature._fillerImage->GetFillAmount(), 1.f - 3270.f / 7200.f, 1e-3f);
  auto wallet = container.Resolve<app::CurrencyModel>();
  // Gives the wallet a balance to compare with, so that a payment would show.
  wallet->GainCurrency(1000, app::CurrencyType::Hard);
  const auto start = save->state.SpellsList[0]->SpellStart;
  // The button on the book's timer changes neither the balance nor the saved start, and it raises
  // no alert. The skip that does charge is the manager's SkipCooldown, which has a test of its
  // own.
  nature._skipCoolDawnButton->onClick.Raise();
  EXPECT_EQ(wallet->GetCurrentCurrency(app::CurrencyType::Hard), 1000);
  EXPECT_EQ(save->state.SpellsList[0]->SpellStart, start);
  EXPECT_TRUE(alerts->calls.empty());
  // One second more than the 3930 that were left, so the cooldown is just over.
  Elapse(3931);
  EXPECT_FALSE(Shown(nature._timeLable));
  EXPECT_FALSE(nature._skipCoolDawnButton->GetNode().ActiveSelf());
  EXPECT_TRUE(nature._spellButton->IsInteractable());
  EXPECT_EQ(nature._fillerImage->GetFillAmount(), 0.f);
  EXPECT_EQ(nature.Agregator().SpellData, nullptr) << "the record is dropped";
  EXPECT_FALSE(nature.ButtonClick());
}

TEST_F(ActiveSpellManagerTest, TheSkipOfTheControllerEndsTheSpellOnlyWhenPaid) {
  Saved(SpellType::FamiliarShow, 200);
  auto manager = Manager();
  auto wallet = container.Resolve<app::CurrencyModel>();
  std::vector<std::string> cooled;
  manager->OnSpellCooldown += [&](SpellType t) { cooled.push_back(core::EnumToString(t)); };
  const SpellAgregator agregator = manager->GetSpellAgregatorByType(SpellType::FamiliarShow);
  // After 200 seconds the 120 active ones are over and 820 of the cooldown remain; they set the
  // price.
  const int price = app::ProjectSettingsDB::GetHardCountBySeconds(120 + 900 - 200);
  // With a price of zero, one coin less would be a negative amount and the refusal below would
  // prove nothing.
  ASSERT_GT(price, 0);
  wallet->GainCurrency(price - 1, app::CurrencyType::Hard);
  // One coin short: the call returns false and takes nothing, and the start of the spell stays as
  // it was.
  EXPECT_FALSE(manager->SkipCooldown(agregator));
  EXPECT_EQ(wallet->GetCurrentCurrency(app::CurrencyType::Hard), price - 1);
  EXPECT_NE(save->state.SpellsList[0]->SpellStart, core::DateTime::MinValue());
  wallet->GainCurrency(1, app::CurrencyType::Hard);
  EXPECT_TRUE(manager->SkipCooldown(agregator));
  EXPECT_EQ(wallet->GetCurrentCurrency(app::CurrencyType::Hard), 0);
  // Paying ends the spell by moving its start to the earliest date. The record itself stays in the
  // list.
  EXPECT_EQ(save->state.SpellsList[0]->SpellStart, core::DateTime::MinValue());
  // A single entry after two calls, so the refused attempt did not announce the end of a cooldown.
  EXPECT_EQ(cooled, (std::vector<std::string>{"FamiliarShow"}));
}

TEST_F(ActiveSpellManagerTest, ATapCastsClosesTheBookAndARunningTimerKeepsItOpen) {
  MagicMainViewNew* book = BuildBook();
  EXPECT_TRUE(book->_collapsSpells->GetNode().ActiveSelf()) << "MagicControl is on";
  book->_collapsSpells->onClick.Raise();
  EXPECT_TRUE(book->ShowMagic());
  // Opening the book sets the moment at which it closes by itself, SecToCollapseMagic seconds from
  // now.
  EXPECT_EQ(book->CollapseMagicTime(), clock->now.AddSeconds(5));
  // The familiar spell has no message, so the tap alone is enough to raise the cast.
  book->_familiarSpells->_spellButton->onClick.Raise();
  EXPECT_EQ(cast, (std::vector<std::string>{"FamiliarShow"}));
  EXPECT_FALSE(book->ShowMagic()) << "the tap closes the book";
  // This frame ends the missing video, which is when the record is written.
  engine.Step(0.1f);
  ASSERT_EQ(save->state.SpellsList.size(), 1u);
  book->_collapsSpells->onClick.Raise();
  // Advances in steps of a second, shorter than the five until the book closes, so the running
  // timer gets its turn to push that moment on. After 60 of the 120 active seconds the spell is
  // still at work.
  for (int second = 0; second < 60; ++second) Elapse(1);
  EXPECT_TRUE(book->ShowMagic()) << "the running familiar timer pushes the collapse on";
  EXPECT_EQ(book->CollapseMagicTime(), clock->now.AddSeconds(5));
  Elapse(120 + 900);  // over: nothing keeps it open
  // Longer than the five seconds, counted from the last time a timer could have moved the
  // deadline.
  Elapse(6);
  EXPECT_FALSE(book->ShowMagic());
  // The crystal follows the MagicControl switch as soon as it changes; no engine step is needed in
  // between.
  container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(ui::GuiControlID::MagicControl, false);
  EXPECT_FALSE(book->_collapsSpells->GetNode().ActiveSelf());
}

TEST_F(ActiveSpellManagerTest, TheWeatherAndTimeTimersFollowTheirSwitchesAndTheFamiliarOneNone) {
  MagicMainViewNew* book = BuildBook();
  auto controls = container.Resolve<ui::GuiControlsManager>();
  controls->SetGuiControlState(ui::GuiControlID::BlueMagicButtonInMagicPanel, false);
  // The purple switch is turned off as well, to show that the familiar timer does not listen to
  // it.
  controls->SetGuiControlState(ui::GuiControlID::PurpleMagicButtonInMagicPanel, false);
  EXPECT_FALSE(book->_natureSpells->GetNode().ActiveSelf());
  // The row above is still hidden, since the book was not opened. ActiveSelf reports the node's
  // own state, so the checks work all the same.
  EXPECT_TRUE(book->_timeChangeSpells->GetNode().ActiveSelf());
  EXPECT_TRUE(book->_familiarSpells->GetNode().ActiveSelf());
  controls->SetGuiControlState(ui::GuiControlID::RedMagicButtonInMagicPanel, false);
  EXPECT_FALSE(book->_timeChangeSpells->GetNode().ActiveSelf());
  EXPECT_TRUE(book->_familiarSpells->GetNode().ActiveSelf());
}

TEST_F(ActiveSpellManagerTest, TheEarlierTimerVariantCoversTheButtonWhileCooling) {
  // 600 seconds of effect and 100 of cooldown are over, which leaves 1100 seconds, or 18 minutes
  // and 20 seconds.
  Saved(SpellType::TimeChange, 700);
  container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(ui::GuiControlID::RedMagicButtonInMagicPanel, true);
  engine::Node* node = RectTransform::CreateNode("Timer");
  auto* timer = node->AddComponent<MagicTimer>();
  timer->SpellType = SpellType::TimeChange;
  timer->_spellButton = Part<engine::ui::Button>(node, "Button");
  timer->_timeLable = Label(node, "Time");
  timer->_skipCooldownButtonLabel = Label(node, "Price");
  auto wrapper = [&](const char* name) {
    engine::Node* part = RectTransform::CreateNode(name, node);
    auto* sprite = part->AddComponent<toolkit::UISpriteWrapper>();
    sprite->SetImage(part->AddComponent<engine::ui::Image>());
    return engine::Ref<toolkit::UISpriteWrapper>::FromThis(sprite);
  };
  timer->_spellActiveTimer = wrapper("Active");
  timer->_buttonInactiveTimer = wrapper("Inactive");
  timer->_spellActiveTimerGo = engine::Ref<engine::Node>::FromThis(&timer->_spellActiveTimer->GetNode());
  timer->_inactiveGo = engine::Ref<engine::Node>::FromThis(&timer->_buttonInactiveTimer->GetNode());
  // Hidden at first, so that finding it shown later proves the timer turned it on.
  timer->_inactiveGo->SetActive(false);
  timer->_skipCoolDawnButton = engine::Ref<engine::Node>::FromThis(RectTransform::CreateNode("Skip", node));
  Inject(*timer);
  timer->Initialize();
  // This variant stands alone, without a book to supply it, so the test hands it the running spell
  // itself.
  timer->InitUpdateAfterSleep(Manager()->GetSpellAgregatorByType(SpellType::TimeChange));
  engine.Step(0.1f);
  EXPECT_TRUE(timer->_inactiveGo->ActiveSelf());
  // The cover is full although 100 of the 1200 seconds have passed, so its fill does not tell how
  // much time is left.
  EXPECT_EQ(timer->_buttonInactiveTimer->fillAmount(), 1.f);
  EXPECT_EQ(Text(timer->_timeLable), "00:18");
  EXPECT_TRUE(timer->_skipCoolDawnButton->ActiveSelf());
  // More than the 1100 seconds that were left, so the cover and the skip both go away.
  Elapse(1200);
  EXPECT_FALSE(timer->_inactiveGo->ActiveSelf());
  EXPECT_EQ(timer->_buttonInactiveTimer->fillAmount(), 0.f);
  EXPECT_FALSE(timer->_skipCoolDawnButton->ActiveSelf());
}

TEST_F(ActiveSpellManagerTest, TheShiftsMoveTheTimersOnceEachWayAndIgnoreOtherSpells) {
  engine::Node* root = RectTransform::CreateNode("Row");
  auto* animation = root->AddComponent<SpellAnimation>();
  animation->ShiftingValue = 40.f;
  auto* nature = RectTransform::CreateNode("Nature", root)->AddComponent<MagicTimerNew>();
  auto* familiar = RectTransform::CreateNode("Familiar", root)->AddComponent<MagicTimerNew>();
  animation->magicTimerNature = engine::Ref<MagicTimerNew>::FromThis(nature);
  animation->magicTimerFamiliar = engine::Ref<MagicTimerNew>::FromThis(familiar);
  engine.Step(0.1f);
  animation->TryShiftingDownFamiliar(SpellType::FamiliarShow);
  // Repeated on purpose: a second shift in the same direction must add nothing, or the distances
  // below would double.
  animation->TryShiftingDownFamiliar(SpellType::FamiliarShow);
  // The time spell does not belong to the nature timer, so this call is ignored.
  animation->TryShiftingDownNature(SpellType::TimeChange);
  // Ten frames of 0.1 seconds give the movement a full second to finish.
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  // The familiar shift moves both timers: its own by half of ShiftingValue, 20, and the nature one
  // by the full 40.
  EXPECT_NEAR(familiar->GetTransform().GetPosition().y, -20.f, 1e-3f);
  EXPECT_NEAR(nature->GetTransform().GetPosition().y, -40.f, 1e-3f);
  EXPECT_TRUE(animation->FamiliarShifted());
  // The flag tells whose shift was made, not which node has moved: the nature timer is 40 lower,
  // yet no nature shift took place.
  EXPECT_FALSE(animation->NatureShifted());
  // The way back undoes both movements, so each timer ends where it began.
  animation->TryShiftingUpFamiliar(SpellType::FamiliarShow);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_NEAR(familiar->GetTransform().GetPosition().y, 0.f, 1e-3f);
  EXPECT_NEAR(nature->GetTransform().GetPosition().y, 0.f, 1e-3f);
}

}  // namespace
}  // namespace collecting
