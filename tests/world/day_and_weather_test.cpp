// The light phase from a local clock the test sets, the weather from seeded rolls, their spells, and the
// rain and indicator that follow them; timers are stepped by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/project_settings_db.h"
#include "app/fake_save_controller.h"
#include "app/time/local_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "engine/audio/sound_manager.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "tests/app/packaged_settings.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "world/life_cycle_listener.h"
#include "world/nature_controller.h"
#include "world/rain_controller.h"
#include "world/weather_indicator_view.h"
#include "../engine/recorder.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

using app::LightCycle;
using app::Weather;
using collecting::SpellEffect;
using collecting::SpellType;

// One-shot timers as the game's: keyed by callback, a deadline fires once it is strictly earlier than now.
class SteppedTimer final : public app::IRuntimeTimer {
 public:
  explicit SteppedTimer(core::DateTime& now) : now_(now) {}
  void Cancel(const app::TimerCallback& callback) override {
    std::erase_if(pending_, [&](const Entry& e) { return e.callback == callback; });
  }
  // Cancelling first keeps at most one entry per callback, so arming again replaces the earlier
  // deadline. The deadline is cut to whole milliseconds, while the entry keeps the delay in
  // seconds as it was given, so that tests can compare it exactly.
  void Invoke(app::TimerCallback callback, float delay) override {
    Cancel(callback);
    pending_.push_back({callback, now_.AddMilliseconds(static_cast<std::int64_t>(delay * 1000.f)), delay});
  }
  void Update() override {
    // Due entries are copied out before any callback runs, because a callback may call Invoke or
    // Cancel and so change pending_ during the walk. An entry armed by a callback waits for the
    // next Update, even with a zero delay.
    std::vector<Entry> due;
    for (const Entry& e : pending_)
      if (e.deadline < now_) due.push_back(e);
    for (const Entry& e : due) {
      // Removed before the call: a callback that arms itself again would otherwise lose its new
      // entry.
      Cancel(e.callback);
      e.callback();
    }
  }
  std::size_t PendingCount() const { return pending_.size(); }
  bool Has(const app::TimerCallback& callback) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.callback == callback; });
  }
  // The delay of the one pending timer; -1 when there is none.
  float Delay() const { return pending_.empty() ? -1.f : pending_.front().delay; }

 private:
  struct Entry {
    app::TimerCallback callback;
    core::DateTime deadline;
    float delay;
  };
  // A reference to the fixture's clock. A test moves time by assigning to it, and nothing fires
  // until Update compares the deadlines with it.
  core::DateTime& now_;
  std::vector<Entry> pending_;
};

struct LocalClock final : app::ILocalTimeProvider {
  // The same clock that SteppedTimer reads, so the local hour and the deadlines move together.
  core::DateTime& now;
  explicit LocalClock(core::DateTime& n) : now(n) {}
  core::DateTime GetLocalTime() override { return now; }
};

// A test raises invoked by hand with the map of active spells, and an empty map stands for none
// being active.
struct FakeMagic final : collecting::IMagicMediator {
  engine::Event<const std::map<SpellType, SpellEffect>&> invoked;
  engine::Event<const std::map<SpellType, SpellEffect>&>& OnActiveSpellsInvoked() override { return invoked; }
  float TeleportCoolDownValue() override { return 0.f; }
  engine::Event<>& OnTeleportAnimationStarted() override { return teleportAnimationStarted; }
  engine::Event<> teleportAnimationStarted;
};

// The interval bounds are in seconds, the unit of the timer's delay. With the default hours of 6
// and 22 the phases in these tests turn at 6, 12, 18 and 22.
std::shared_ptr<app::ProjectSettingsDB> Settings(int rain, int low, int high, int morning = 6, int night = 22) {
  return app::testing::PackagedSettings({{"_rainPercentage", rain},
                                         {"_weatherIntervalMin", low},
                                         {"_weatherIntervalMax", high},
                                         {"_morningHour", morning},
                                         {"_nightHour", night}});
}

// Counts from midnight of one fixed day, so two values compare by their time of day alone.
core::DateTime At(int hour, int minute, int second = 0, int millisecond = 0) {
  return core::DateTime::ParseIso("2026-05-01T00:00:00")
      ->AddHours(hour)
      .AddMinutes(minute)
      .AddSeconds(second)
      .AddMilliseconds(millisecond);
}

// The container outlives the engine, as the game's does, so that the scenes' destroy hooks still reach the
// singletons.
struct DayAndWeatherContainer {
  // Held in a base that DayAndWeather lists first: bases are built in that order and destroyed in
  // reverse, so the container goes after EngineFixture.
  core::di::Container container;
};

// The controllers over a stepped timer, a local clock and a save the test sets.
struct DayAndWeather : DayAndWeatherContainer, engine::testing::EngineFixture {
  // Declared before timer, whose initializer binds a reference to it. Noon falls in Afternoon.
  core::DateTime now = At(12, 0);
  std::shared_ptr<SteppedTimer> timer = std::make_shared<SteppedTimer>(now);
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<FakeMagic> magic = std::make_shared<FakeMagic>();
  std::shared_ptr<testing::FakeSceneManager> scenes = std::make_shared<testing::FakeSceneManager>();
  std::vector<std::string> changes;

  explicit DayAndWeather(std::shared_ptr<app::ProjectSettingsDB> settings = Settings(50, 300, 900)) {
    // An aliasing pointer with an empty owner: it points at the container but owns nothing, so the
    // container neither deletes itself nor keeps itself alive through its own registration.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterInstance<app::IRuntimeTimer>(timer);
    container.RegisterInstance(settings);
    container.RegisterInstance<app::ILocalTimeProvider>(std::make_shared<LocalClock>(now));
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance<app::ISceneManager>(scenes);
    // The controllers are resolved later, through Day() and Nature(), which leaves a test room to
    // call WithMagic() or to set now and the save first.
    container.RegisterSingleton<DayLightController>();
    container.RegisterSingleton<NatureController>();
  }
  // Call this before the first Day() or Nature(). If the mediator is missing when
  // DayLightController is resolved, it logs an error and starts its clock at once.
  void WithMagic() { container.RegisterInstance<collecting::IMagicMediator>(magic); }
  // Subscribes once, just after the first resolve, so changes misses a phase that was set while
  // the controller was being resolved. A test that calls only Nature() records no phases.
  std::shared_ptr<DayLightController> Day() {
    auto day = container.Resolve<DayLightController>();
    if (!subscribed_) {
      subscribed_ = true;
      // The raw pointer avoids a cycle: the event belongs to the controller, and a captured
      // shared_ptr would make the controller keep itself alive.
      day->OnLightCycleChanged.Subscribe([this, d = day.get()] { changes.push_back(core::EnumToString(d->LightCycle())); });
    }
    return day;
  }
  std::shared_ptr<NatureController> Nature() { return container.Resolve<NatureController>(); }
  // The clock moves before the timer runs, so a deadline passed by this step fires within the same
  // call. Advance(0) is one more frame at an unchanged time.
  void Advance(int milliseconds) {
    now = now.AddMilliseconds(milliseconds);
    timer->Update();
  }

 private:
  bool subscribed_ = false;
};

struct DayAndWeatherTest : DayAndWeather, ::testing::Test {};

TEST_F(DayAndWeatherTest, ThePhaseAndTheNextBoundaryComeFromTheLocalHour) {
  struct Case {
    core::DateTime time;
    LightCycle phase;
    float delay;
  };
  // From 2:30 to 6:00 is 3.5 hours, 12600 s, and from 23:00 the wait runs over midnight to 6:00, 7
  // hours or 25200 s. At 21:59:59.900 the 0.1 s left before 22:00 is cut to 0.
  const Case cases[] = {
      {At(12, 0), LightCycle::Afternoon, 21600.f}, {At(2, 30), LightCycle::Night, 12600.f},
      {At(23, 0), LightCycle::Night, 25200.f},     {At(6, 0), LightCycle::Morning, 21600.f},
      {At(18, 0, 1), LightCycle::Evening, 14399.f}, {At(21, 59, 59, 900), LightCycle::Evening, 0.f},
  };
  WithMagic();
  auto day = Day();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.ToIsoString());
    now = c.time;
    day->SetNextLightCycle();
    EXPECT_EQ(day->LightCycle(), c.phase);
    // Still one after repeated calls, because arming the same callback replaces its entry.
    EXPECT_EQ(timer->PendingCount(), 1u);
    EXPECT_EQ(timer->Delay(), c.delay);
  }
}

TEST_F(DayAndWeatherTest, ADelayTruncatedToZeroRefiresEveryFrameUntilTheHourTurns) {
  now = At(11, 59, 59, 600);
  WithMagic();
  auto day = Day();
  // The mediator has not raised its spells yet, so it is this first read that computes the phase,
  // raises Morning and arms the timer.
  EXPECT_EQ(day->LightCycle(), LightCycle::Morning);
  EXPECT_EQ(timer->Delay(), 0.f);
  Advance(0);
  EXPECT_EQ(changes, std::vector<std::string>{"Morning"}) << "not yet: the deadline is not earlier than now";
  // The firings at .700, .800 and .900 each raise Morning again and arm another zero delay. The
  // fourth step lands on 12:00:00.000, raises Afternoon and arms the six hours to 18:00, 21600 s.
  for (int i = 0; i < 4; ++i) Advance(100);
  EXPECT_EQ(changes, (std::vector<std::string>{"Morning", "Morning", "Morning", "Morning", "Afternoon"}));
  EXPECT_EQ(timer->Delay(), 21600.f);
}

TEST_F(DayAndWeatherTest, WithoutASpellSystemTheClockRunsAtOnceWithTheErrorLine) {
  // The capture has to exist before Day(), since the error is logged while the controller is being
  // resolved.
  engine::LogCapture log;
  auto day = Day();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Magic mediator wasn't found. Active spell can't be checked."));
  EXPECT_EQ(timer->PendingCount(), 1u);
  EXPECT_EQ(changes.size(), 0u) << "computed before the test listened";
  EXPECT_EQ(day->LightCycle(), LightCycle::Afternoon);
}

TEST_F(DayAndWeatherTest, SettingAndSteppingThePhase) {
  WithMagic();
  auto day = Day();
  // With no active spell the controller starts its clock. The one timer pending here is the
  // baseline for the last check of the test.
  magic->invoked.Raise({});
  ASSERT_EQ(timer->PendingCount(), 1u);
  struct Case {
    LightCycle from;
    LightCycle inverted;
    LightCycle next;
  };
  // Inverting moves two phases on and stepping moves one, both wrapping past Night: from Evening,
  // two on is Morning and one on is Night.
  for (const Case c : {Case{LightCycle::Morning, LightCycle::Evening, LightCycle::Afternoon},
                       Case{LightCycle::Afternoon, LightCycle::Night, LightCycle::Evening},
                       Case{LightCycle::Evening, LightCycle::Morning, LightCycle::Night},
                       Case{LightCycle::Night, LightCycle::Afternoon, LightCycle::Morning}}) {
    day->SetLichtCycle(c.from);
    day->InvertTimeOfTheDay();
    EXPECT_EQ(day->LightCycle(), c.inverted);
    // Inverting has moved the phase, so it is set back before the single step is tried.
    day->SetLichtCycle(c.from);
    day->ForceNextLightCycle();
    EXPECT_EQ(day->LightCycle(), c.next);
  }
  changes.clear();
  day->SetLichtCycle(LightCycle::Night);
  day->SetLichtCycle(LightCycle::Night);
  EXPECT_EQ(changes, (std::vector<std::string>{"Night", "Night"})) << "every assignment is raised";
  EXPECT_EQ(timer->PendingCount(), 1u) << "the clock's timer stays";
}

TEST_F(DayAndWeatherTest, TheTimeSpellHoldsTheInvertedPhaseUntilItEnds) {
  now = At(8, 0);
  WithMagic();
  auto day = Day();
  magic->invoked.Raise({});
  EXPECT_EQ(day->LightCycle(), LightCycle::Morning);
  // CastSpell writes into this argument which effect it produced: turning Morning into Evening
  // gives the dark one.
  SpellEffect effect = SpellEffect::Empty;
  day->CastSpell(effect);
  EXPECT_EQ(day->LightCycle(), LightCycle::Evening);
  EXPECT_EQ(effect, SpellEffect::DarkDayTime);
  EXPECT_EQ(timer->PendingCount(), 0u);
  // 13:00 is past the 12:00 turn, so a timer that survived the cast would set Afternoon in this
  // Update.
  now = At(13, 0);
  timer->Update();
  EXPECT_EQ(day->LightCycle(), LightCycle::Evening) << "no boundary while the spell is active";
  changes.clear();
  day->DisableSpell();
  // Two raises: Morning, the inverse of the held Evening, and then Afternoon, which the clock
  // gives for 13:00. The next turn at 18:00 is 5 hours off, 18000 s.
  EXPECT_EQ(changes, (std::vector<std::string>{"Morning", "Afternoon"}));
  EXPECT_EQ(timer->Delay(), 18000.f);
}

TEST_F(DayAndWeatherTest, ARestoredTimeSpellSurvivesTheBoundaryAnEarlierReadArmed) {
  now = At(11, 0);
  WithMagic();
  auto day = Day();
  EXPECT_EQ(day->LightCycle(), LightCycle::Morning) << "a first read arms the boundary timer";
  engine::LogCapture log;
  // The map carries both kinds of spell, and the light phase must follow the TimeChange entry. A
  // restored light effect gives Afternoon here, not the inverse of Morning, which would be
  // Evening.
  magic->invoked.Raise({{SpellType::NatureChange, SpellEffect::RainyWeather}, {SpellType::TimeChange, SpellEffect::LightDayTime}});
  EXPECT_EQ(day->LightCycle(), LightCycle::Afternoon);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LightDayTimemagic effect was invoked"));
  // The first read at 11:00 armed the turn at 12:00. Had restoring the spell left that timer
  // pending, this Update would set Evening.
  now = At(18, 30);
  timer->Update();
  EXPECT_EQ(day->LightCycle(), LightCycle::Afternoon);
  magic->invoked.Raise({{SpellType::TimeChange, SpellEffect::DarkDayTime}});
  EXPECT_EQ(day->LightCycle(), LightCycle::Night);
}

TEST_F(DayAndWeatherTest, ALifeCycleListenerShowsItsObjectsInTheMaskedPhases) {
  WithMagic();
  auto day = Day();
  container.RegisterInstance(day);
  engine::Node* lamp = world.CreateNode("Lamp");
  auto listener = std::make_shared<LifeCycleListener>();
  listener->_cyclesToEnable = LightCycle::Evening | LightCycle::Night;
  // The second entry is an empty Ref, which the listener has to pass over while it still switches
  // the lamp.
  listener->_objectsToSetEnabled = {engine::Ref<engine::Node>::FromThis(lamp), engine::Ref<engine::Node>()};
  listener->DayLightController = day;
  // Called by hand after the fields are filled, because the container does not build this
  // listener.
  listener->OnInjected();
  struct Case {
    core::DateTime time;
    bool lit;
  };
  // The times sit on both sides of the edges: 17:59 is dark and 18:00 lit, 5:59 is lit and 6:00
  // dark. The lamp stays lit across 22:00 because the mask holds both Evening and Night.
  for (const Case c : {Case{At(17, 59), false}, Case{At(18, 0), true}, Case{At(23, 30), true}, Case{At(5, 59), true},
                       Case{At(6, 0), false}, Case{At(12, 0), false}}) {
    now = c.time;
    day->SetNextLightCycle();
    EXPECT_EQ(lamp->ActiveSelf(), c.lit) << c.time.ToIsoString();
  }
}

TEST_F(DayAndWeatherTest, RollsRainForDrawsBelowThePercentageAndReArmAfterARandomInterval) {
  // Without this flag each roll gives Clear whatever the draw, as the next test shows.
  save->state.RegularWeatherChangeEnabled = true;
  engine.GetRandom().SetSeed(7);
  // A second generator with the same seed repeats the draws the controller takes from the
  // engine's. The replay holds only while each roll draws the percentage first and the interval
  // second, and nothing else draws from the engine in between.
  engine::Random replay(7);
  WithMagic();
  auto nature = Nature();
  for (int roll = 0; roll < 30; ++roll) {
    nature->SwitchWeather();
    const int draw = replay.Range(0, 99);
    const int interval = replay.Range(300, 900);
    // The comparison is strict: a draw of 49 rains and a draw of 50 is clear.
    EXPECT_EQ(nature->Weather(), draw < 50 ? Weather::Rain : Weather::Clear) << "draw " << draw;
    EXPECT_EQ(timer->Delay(), static_cast<float>(interval));
  }
}

TEST_F(DayAndWeatherTest, WithRollingOffEveryRollIsClearAndStillReArmed) {
  WithMagic();
  auto nature = Nature();
  int raised = 0;
  nature->OnWeatherChanged.Subscribe([&] { ++raised; });
  nature->SwitchWeather();
  // Each firing rolls again and re-arms.
  for (int firing = 0; firing < 4; ++firing) {
    // 1000 s is longer than the largest interval of 900, so the pending roll is due whatever
    // interval was drawn.
    now = now.AddSeconds(1000);
    timer->Update();
    EXPECT_EQ(timer->PendingCount(), 1u);
  }
  EXPECT_EQ(nature->Weather(), Weather::Clear);
  // One direct call and four firings. The event is raised for each roll, although the weather
  // stays Clear throughout.
  EXPECT_EQ(raised, 5);
}

TEST(WeatherPercentageTest, ZeroNeverRainsAndNinetyNineAlwaysDoes) {
  // With a strict comparison 0 leaves no draw that rains, and 150 lies above them all. 99 rains
  // each time only as long as Range leaves out its upper bound, because a draw of 99 would be
  // clear.
  for (const int percentage : {0, 99, 150}) {
    // The settings go in through the constructor, so each percentage needs a fixture of its own,
    // and these tests use TEST instead of TEST_F.
    DayAndWeather f(Settings(percentage, 300, 900));
    f.save->state.RegularWeatherChangeEnabled = true;
    f.WithMagic();
    auto nature = f.Nature();
    for (int roll = 0; roll < 50; ++roll) {
      nature->SwitchWeather();
      EXPECT_EQ(nature->Weather(), percentage == 0 ? Weather::Clear : Weather::Rain) << percentage;
    }
  }
}

TEST(WeatherIntervalTest, AReversedPairIsSwappedWithOneWarningAndAnEqualPairGivesItsValue) {
  {
    DayAndWeather f(Settings(50, 900, 300));
    f.WithMagic();
    engine::LogCapture log;
    auto nature = f.Nature();
    for (int roll = 0; roll < 10; ++roll) {
      nature->SwitchWeather();
      EXPECT_GE(f.timer->Delay(), 300.f);
      EXPECT_LT(f.timer->Delay(), 900.f);
    }
    // Ten rolls and one warning: the pair is put in order once, not at each roll.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  }
  {
    DayAndWeather f(Settings(50, 420, 420));
    f.WithMagic();
    auto nature = f.Nature();
    nature->SwitchWeather();
    EXPECT_EQ(f.timer->Delay(), 420.f);
  }
}

TEST_F(DayAndWeatherTest, ValidNatureTestsThePhaseFirstAndReadsTheWeatherOnlyThen) {
  save->state.RegularWeatherChangeEnabled = true;
  WithMagic();
  auto day = Day();
  auto nature = Nature();
  int rolls = 0;
  // A first read of the weather would roll and raise this event, so a count of zero shows that the
  // phase test ended the check early.
  nature->OnWeatherChanged.Subscribe([&] { ++rolls; });
  day->SetLichtCycle(LightCycle::Evening);
  EXPECT_FALSE(nature->ValidNature(LightCycle::Morning | LightCycle::Afternoon, Weather::Rain));
  EXPECT_EQ(rolls, 0) << "the weather was not rolled";
  day->SetLichtCycle(LightCycle::Morning);
  nature->Weather(Weather::Rain);
  EXPECT_TRUE(nature->ValidNature(LightCycle::Morning | LightCycle::Afternoon, Weather::Rain));
  EXPECT_FALSE(nature->ValidNature(LightCycle::Morning, Weather::Clear));
}

TEST_F(DayAndWeatherTest, TheNatureSpellFlipsTheWeatherAndHoldsItUntilItEnds) {
  WithMagic();
  auto nature = Nature();
  // Delegates compare equal for the same object and method, so this one finds the entry that the
  // controller armed with its own.
  const app::TimerCallback roll = engine::MakeDelegate(nature.get(), &NatureController::SwitchWeather);
  EXPECT_EQ(nature->Weather(), Weather::Clear) << "a first read rolls and arms the next roll";
  EXPECT_TRUE(timer->Has(roll));
  magic->invoked.Raise({{SpellType::NatureChange, SpellEffect::RainyWeather}});
  EXPECT_EQ(nature->Weather(), Weather::Rain) << "restored without a roll";
  EXPECT_FALSE(timer->Has(roll)) << "the earlier roll would undo the restored spell";
  SpellEffect effect = SpellEffect::Empty;
  nature->CastSpell(effect);
  EXPECT_EQ(nature->Weather(), Weather::Clear);
  EXPECT_EQ(effect, SpellEffect::ClearWeather);
  EXPECT_FALSE(timer->Has(roll));
  nature->DisableSpell();
  // Regular rolling is off in this test, so a fresh roll would give Clear. Rain shows that ending
  // the spell flips the weather back and only arms the next roll.
  EXPECT_EQ(nature->Weather(), Weather::Rain);
  EXPECT_TRUE(timer->Has(roll));
}

struct RainTest : DayAndWeather, ::testing::Test {
  // Resource paths resolve against the assets folder while this object lives. It is a member so
  // that it covers the test body as well as the loading in the constructor.
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  engine::SoundManager* sounds = nullptr;
  std::shared_ptr<CharacterControl> control = std::make_shared<CharacterControl>();
  engine::ParticleSystem* particles = nullptr;
  RainController* rain = nullptr;

  RainTest() {
    sounds = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    EXPECT_TRUE(sounds->LoadConfiguration("Audio/SoundGroups"));
    WithMagic();
    save->state.RegularWeatherChangeEnabled = true;
  }
  // Call it after setting the weather the test starts from. The dependencies are assigned before
  // the component joins the node, and OnInjected is run by hand at the end because the container
  // does not build this controller.
  void MakeRain() {
    engine::Node* node = world.CreateNode("Rain");
    // The height of 6 is what RainLevel() reports later, and the rain keeps it wherever it is
    // moved.
    node->GetTransform().SetPosition({0.f, 6.f, 0.f});
    particles = node->AddComponent<engine::ParticleSystem>();
    particles->loop = true;
    particles->Play();
    auto controller = std::make_shared<RainController>();
    controller->NatureController = Nature();
    controller->SceneManager = scenes;
    controller->CharacterControl = control;
    node->AddComponent(controller);
    rain = controller.get();
    controller->OnInjected();
  }
  // Returns a count instead of a yes or no, so that a second sound started over the first is
  // noticed.
  std::size_t RainSounds() const {
    return static_cast<std::size_t>(std::count_if(sounds->GetInstances().begin(), sounds->GetInstances().end(),
                                                  [](const engine::SoundInstance& i) { return i.group == "Rain"; }));
  }
};

TEST_F(RainTest, RainPlaysOneSoundThroughReRollsAndTeleportsAndStopsInTheAttic) {
  Nature()->Weather(Weather::Rain);
  MakeRain();
  EXPECT_TRUE(particles->IsEmitting());
  EXPECT_EQ(RainSounds(), 1u);
  // Setting the same weather again must not start another sound on top of the playing one.
  for (int roll = 0; roll < 5; ++roll) Nature()->Weather(Weather::Rain);
  scenes->Arrive(app::Teleport::TELEPORT_CITY);
  scenes->Arrive(app::Teleport::TELEPORT_BUSSTOP);
  EXPECT_EQ(RainSounds(), 1u);
  // Start raises only the first of the two teleport events, so the rain has to stop as the
  // teleport begins, without waiting for its completion.
  scenes->Start(app::Teleport::TELEPORT_ATTIC);
  EXPECT_EQ(RainSounds(), 0u);
  EXPECT_FALSE(particles->IsEmitting());
  // The weather is still Rain, so leaving the attic brings back both sound and particles with no
  // new change of weather.
  scenes->Start(app::Teleport::TELEPORT_PARK);
  EXPECT_EQ(RainSounds(), 1u);
  EXPECT_TRUE(particles->IsEmitting());
  Nature()->Weather(Weather::Clear);
  EXPECT_EQ(RainSounds(), 0u);
  EXPECT_FALSE(particles->IsEmitting());
}

TEST_F(RainTest, TheRainStandsAboveTheHeroineAtItsOwnHeight) {
  Nature()->Weather(Weather::Clear);
  MakeRain();
  EXPECT_EQ(rain->RainLevel(), 6.f);
  engine.Step(0.1f);
  EXPECT_EQ(rain->GetTransform().GetPosition(), glm::vec3(0.f, 6.f, 0.f)) << "no heroine: the origin";
}

// The constructor wires the view but does not initialize it. Each test calls Initialize itself,
// once the location and the switches it needs are in place.
struct IndicatorTest : DayAndWeather, ::testing::Test {
  engine::Node* node = world.CreateNode("Indicator");
  WeatherIndicatorView* view = nullptr;
  std::shared_ptr<ui::GuiControlsManager> controls = std::make_shared<ui::GuiControlsManager>();
  IndicatorTest() {
    WithMagic();
    controls->SaveController = save;
    controls->OnInjected();
    auto indicator = std::make_shared<WeatherIndicatorView>();
    // The icons are created as children of the node first, since the references below look them up
    // there by name.
    for (const char* icon : {"Sun", "Rain", "Day", "Night"}) world.CreateNode(icon, node);
    indicator->Sun = engine::Ref<engine::Node>::FromThis(node->FindChild("Sun"));
    indicator->Rain = engine::Ref<engine::Node>::FromThis(node->FindChild("Rain"));
    indicator->Day = engine::Ref<engine::Node>::FromThis(node->FindChild("Day"));
    indicator->Night = engine::Ref<engine::Node>::FromThis(node->FindChild("Night"));
    indicator->NatureController = Nature();
    indicator->DayLightController = Day();
    indicator->SceneManager = scenes;
    indicator->GuiControlsManager = controls;
    node->AddComponent(indicator);
    view = indicator.get();
  }
};

TEST_F(IndicatorTest, TheIndicatorHidesInTheAtticAtTheBusStopAndWithTheInventorySwitchOff) {
  struct Case {
    bool inventoryButton;
    app::Teleport location;
    bool shown;
  };
  // The last case follows three hidden ones, so it also checks that a hidden indicator is shown
  // again.
  for (const Case c : {Case{true, app::Teleport::TELEPORT_CITY, true}, Case{true, app::Teleport::TELEPORT_ATTIC, false},
                       Case{true, app::Teleport::TELEPORT_BUSSTOP, false}, Case{false, app::Teleport::TELEPORT_PARK, false},
                       Case{true, app::Teleport::TELEPORT_FOREST, true}}) {
    // Both the stored switch and the location are set before Initialize, which works out the
    // visibility anew for each case.
    save->state.GuiControlsState.insert_or_assign(ui::GuiControlID::InventoryButton, c.inventoryButton);
    scenes->Arrive(c.location);
    view->Initialize();
    EXPECT_EQ(node->ActiveSelf(), c.shown) << core::EnumToString(c.location) << " " << c.inventoryButton;
  }
}

TEST_F(IndicatorTest, SwitchingTheInventoryButtonShowsOrHidesItAtOnceAndOtherSwitchesDoNot) {
  scenes->Arrive(app::Teleport::TELEPORT_CITY);
  view->Initialize();
  EXPECT_FALSE(node->ActiveSelf()) << "a switch never stored is off";
  controls->SetGuiControlState(ui::GuiControlID::InventoryButton, true);
  EXPECT_TRUE(node->ActiveSelf());
  // Hidden by hand while the inventory switch is still on: if the map switch caused a refresh, the
  // indicator would come back and the next check would fail.
  node->SetActive(false);
  controls->SetGuiControlState(ui::GuiControlID::MapButton, true);
  EXPECT_FALSE(node->ActiveSelf()) << "another control's switch leaves the indicator alone";
  controls->SetGuiControlState(ui::GuiControlID::InventoryButton, false);
  EXPECT_FALSE(node->ActiveSelf());
  controls->SetGuiControlState(ui::GuiControlID::InventoryButton, true);
  EXPECT_TRUE(node->ActiveSelf());
}

TEST_F(IndicatorTest, TheIconsFollowTheWeatherAndTheLightPhase) {
  view->Initialize();
  // Both values change after Initialize, so the icons have to react to the change events. Evening
  // counts as night for the icons, and Afternoon as day.
  Nature()->Weather(Weather::Rain);
  Day()->SetLichtCycle(LightCycle::Evening);
  EXPECT_FALSE(node->FindChild("Sun")->ActiveSelf());
  EXPECT_TRUE(node->FindChild("Rain")->ActiveSelf());
  EXPECT_FALSE(node->FindChild("Day")->ActiveSelf());
  EXPECT_TRUE(node->FindChild("Night")->ActiveSelf());
  Nature()->Weather(Weather::Clear);
  Day()->SetLichtCycle(LightCycle::Afternoon);
  EXPECT_TRUE(node->FindChild("Sun")->ActiveSelf());
  EXPECT_TRUE(node->FindChild("Day")->ActiveSelf());
  EXPECT_FALSE(node->FindChild("Night")->ActiveSelf());
}

}  // namespace
}  // namespace world
