// The shader globals, fog and background following location, light phase and weather, and the scene's own
// time-of-day colour tool; frames and fixed steps are stepped by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"
#include "engine/world.h"
#include "world/day_light_controller.h"
#include "world/illumination_controller.h"
#include "world/lm_controller_global_color.h"
#include "world/nature_controller.h"
#include "world/time_of_day_color_controller.h"
#include "world/toggle_objects.h"
#include "../engine/recorder.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

using app::IlluminationSettings;
using app::LightCycle;
using app::Teleport;
using app::Weather;
using engine::Color;
using engine::LogLevel;
using engine::RenderSettings;
using engine::Shader;

// A preset whose every value is derived from one number, so blends are easy to state.
IlluminationSettings Preset(LightCycle cycle, Weather weather, float v, bool multiply = true, float tween = 2.f) {
  // Every number is proportional to v, so a linear blend of two presets equals the preset of the
  // blended v; ExpectBlend relies on this. For v = 0.2 the day colour is (0.2, 0.1, 0.05), the
  // lightness 0.4 and the fog runs from 2 to 20. The channels differ between the colours, so a
  // value written to the wrong target shows up.
  IlluminationSettings s;
  s.TweenDuration = tween;
  s.LightCycle = cycle;
  s.Weather = weather;
  s.DayColor = {v, v / 2.f, v / 4.f, 1.f};
  s.DayColorMultiply = multiply;
  s.LightmapOpacity = v;
  s.NightColorForUnlits = {v, v, v, 1.f};
  s.HighlightsColor = {0.f, v, 0.f, 1.f};
  s.HighlightsLightnessAmount = v * 2.f;
  s.FogColor = {v, 0.f, v, 1.f};
  s.FogStart = 10.f * v;
  s.FogEnd = 100.f * v;
  s.CameraBackgroundColor = {0.f, 0.f, v, 1.f};
  return s;
}

// Wires a real controller to real phase and weather controllers and a fake scene manager, so a
// test acts by calling Arrive, LightCycle or Weather and then reads the globals. Each preset has
// its own v: 0.2, 0.6 and 1 in the city, 0.4 in the park and 0.9 in the attic, which makes the
// source of any value recognisable.
struct IlluminationTest : engine::testing::EngineFixture, ::testing::Test {
  engine::LogCapture log;
  std::shared_ptr<testing::FakeSceneManager> scenes = std::make_shared<testing::FakeSceneManager>();
  std::shared_ptr<DayLightController> day = std::make_shared<DayLightController>();
  std::shared_ptr<NatureController> nature = std::make_shared<NatureController>();
  std::shared_ptr<app::IlluminationDB> db = std::make_shared<app::IlluminationDB>();
  std::shared_ptr<IlluminationController> controller = std::make_shared<IlluminationController>();
  engine::Camera* camera = world.CreateNode("Main Camera")->AddComponent<engine::Camera>();

  IlluminationTest() {
    Shader::ResetGlobals();
    app::IlluminationSettingsPack city{Teleport::TELEPORT_CITY,
                                       {Preset(LightCycle::Morning, Weather::Clear, 0.2f, true),
                                        Preset(LightCycle::Afternoon, Weather::Clear, 0.6f, false),
                                        Preset(LightCycle::Afternoon, Weather::Rain, 1.f, true)}};
    // Only the morning in clear weather.
    app::IlluminationSettingsPack park{Teleport::TELEPORT_PARK, {Preset(LightCycle::Morning, Weather::Clear, 0.4f)}};
    db->Settings = {city, park};
    db->AtticSettings = Preset(LightCycle::Morning, Weather::Clear, 0.9f, true, 1.f);
    // Phase and weather are set before the controller is connected, so they cause no change of
    // their own and the first arrival finds morning and clear weather.
    day->LightCycle(LightCycle::Morning);
    nature->Weather(Weather::Clear);
    controller->Camera = engine::Ref<engine::Camera>::FromThis(camera);
    controller->SceneManager = scenes;
    controller->IlluminationDb = db;
    controller->NatureController = nature;
    controller->DayLightController = day;
    // All five members must be filled before this call, since the controller already reads its
    // database here and reacts to the other objects from here on.
    controller->OnInjected();
  }
  ~IlluminationTest() override {
    // Dispose comes before the reset, so the controller has let go before the globals are cleared.
    // The shader globals are static and would otherwise carry over into the next test.
    controller->OnDispose();
    Shader::ResetGlobals();
  }

  // The ten written values against those of a blend of presets a and b at t (all at once).
  void ExpectBlend(float a, float b, float t, const char* where) {
    SCOPED_TRACE(where);
    // Blending a = 0.2 and b = 0.6 at t = 0.25 gives v = 0.3, so the fog must start at 3 and end
    // at 30. With a equal to b the t does not matter, which is how the tests check a settled
    // preset.
    const float v = a * (1.f - t) + b * t;
    // Blended floats carry rounding errors, so they are compared within a small tolerance; the
    // arrival test compares exactly because nothing is blended there.
    const auto near = [](float x, float y) { return std::fabs(x - y) < 1e-5f; };
    EXPECT_TRUE(near(Shader::GetGlobalColor("_TimeOfDayColor").r, v)) << Shader::GetGlobalColor("_TimeOfDayColor").r;
    EXPECT_TRUE(near(Shader::GetGlobalColor("_TimeOfDayColor").g, v / 2.f));
    EXPECT_TRUE(near(Shader::GetGlobalFloat("_LM_opacity"), v));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_LP_Color").b, v));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_HighlightsColor").g, v));
    EXPECT_TRUE(near(Shader::GetGlobalFloat("_LightnessAmount"), v * 2.f));
    EXPECT_TRUE(near(RenderSettings::fogColor().b, v));
    EXPECT_TRUE(near(RenderSettings::fogStartDistance(), 10.f * v));
    EXPECT_TRUE(near(RenderSettings::fogEndDistance(), 100.f * v));
    EXPECT_TRUE(near(camera->backgroundColor.b, v));
  }
};

// The preset has a tween of 2 seconds, yet no frame is stepped here: an arrival ignores the tween
// and logs a duration of 0. The colours are compared whole, alpha included.
TEST_F(IlluminationTest, ArrivalAppliesThePresetAtOnceAndExactly) {
  scenes->Arrive(Teleport::TELEPORT_CITY);
  const IlluminationSettings expected = Preset(LightCycle::Morning, Weather::Clear, 0.2f);
  EXPECT_EQ(Shader::GetGlobalColor("_TimeOfDayColor"), expected.DayColor);
  EXPECT_EQ(Shader::GetGlobalFloat("_LM_opacity"), expected.LightmapOpacity) << "the opacity as it stands";
  EXPECT_EQ(Shader::GetGlobalColor("_LP_Color"), expected.NightColorForUnlits);
  EXPECT_EQ(Shader::GetGlobalColor("_HighlightsColor"), expected.HighlightsColor);
  EXPECT_EQ(Shader::GetGlobalFloat("_LightnessAmount"), expected.HighlightsLightnessAmount);
  EXPECT_EQ(RenderSettings::fogColor(), expected.FogColor);
  EXPECT_EQ(RenderSettings::fogStartDistance(), expected.FogStart);
  EXPECT_EQ(RenderSettings::fogEndDistance(), expected.FogEnd);
  EXPECT_EQ(camera->backgroundColor, expected.CameraBackgroundColor);
  EXPECT_TRUE(Shader::IsKeywordEnabled("COLOR_MULTIPLY"));
  EXPECT_FALSE(Shader::IsKeywordEnabled("COLOR_NORMAL"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[IlluminationController] TELEPORT_CITY Morning Clear over 0 s"));
}

TEST_F(IlluminationTest, APhaseChangeBlendsFrameByFrameAndAWeatherChangeRestartsFromTheApproachedPreset) {
  scenes->Arrive(Teleport::TELEPORT_CITY);
  day->LightCycle(LightCycle::Afternoon);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[IlluminationController] TELEPORT_CITY Afternoon Clear over 2 s"));
  ExpectBlend(0.2f, 0.6f, 0.f, "the first step runs inside the call, at t 0");
  EXPECT_TRUE(Shader::IsKeywordEnabled("COLOR_NORMAL")) << "keywords switch at once";
  EXPECT_FALSE(Shader::IsKeywordEnabled("COLOR_MULTIPLY"));
  // Two steps of 0.25 s are a quarter of the 2 second tween, so v is 0.3. Steps this size are
  // exact in binary, so elapsed times add up without error.
  engine.Step(0.25f);
  engine.Step(0.25f);
  ExpectBlend(0.2f, 0.6f, 0.25f, "half a second of two");
  // Rain halfway: the new blend starts from the afternoon preset it was heading for, not from where it stood.
  nature->Weather(Weather::Rain);
  // The values stood at v = 0.3 when the rain came, and they jump to 0.6, because a blend starts
  // from the last chosen preset and not from the values on screen.
  ExpectBlend(0.6f, 1.f, 0.f, "restarted from the interrupted target");
  engine.Step(0.25f);
  engine.Step(0.25f);
  engine.Step(0.25f);
  engine.Step(0.25f);
  ExpectBlend(0.6f, 1.f, 0.5f, "one second of two");
  // Five more steps bring the blend to 2.25 s, past its 2 seconds, so the last step must clamp to
  // the end. The exact comparison of the opacity below shows that the final value is written as it
  // is and not merely approached.
  for (int i = 0; i < 5; ++i) engine.Step(0.25f);
  ExpectBlend(1.f, 1.f, 1.f, "the exact end");
  EXPECT_EQ(Shader::GetGlobalFloat("_LM_opacity"), 1.f);
}

// Walks through every way a lookup can fail: a phase the park lacks, that phase in rain, a known
// phase in rain, and a location with no pack at all. In each case the last applied preset stays.
TEST_F(IlluminationTest, APackWithoutTheCombinationOrNoPackChangesNothing) {
  scenes->Arrive(Teleport::TELEPORT_PARK);
  ExpectBlend(0.4f, 0.4f, 1.f, "the park's morning");
  // Counted after the arrival, whose own line is expected, so any later line would mean that a
  // preset was applied or a failed lookup was reported.
  const std::size_t lines = log.Lines().size();
  day->LightCycle(LightCycle::Evening);
  nature->Weather(Weather::Rain);
  day->LightCycle(LightCycle::Morning);  // morning, but rain: still no preset
  ExpectBlend(0.4f, 0.4f, 1.f, "unchanged");
  scenes->Arrive(Teleport::TELEPORT_FOREST);
  ExpectBlend(0.4f, 0.4f, 1.f, "a location without a pack");
  EXPECT_EQ(log.Lines().size(), lines) << "nothing applied, nothing logged";
}

// Entering and leaving the attic swaps which changes the controller listens to, so both calls are
// made twice to show that a repeat neither adds a second handler nor drops the only one.
TEST_F(IlluminationTest, AtticModeHoldsItsPresetAndRepeatedCallsKeepOneHandlerEach) {
  scenes->Arrive(Teleport::TELEPORT_CITY);
  controller->SetAtticIllumination(true);
  controller->SetAtticIllumination(true);
  // Six steps are 1.5 s, enough for the attic preset's own tween of 1 second.
  for (int i = 0; i < 6; ++i) engine.Step(0.25f);
  ExpectBlend(0.9f, 0.9f, 1.f, "the attic preset");
  day->LightCycle(LightCycle::Afternoon);
  nature->Weather(Weather::Rain);
  ExpectBlend(0.9f, 0.9f, 1.f, "phase and weather are ignored in the attic mode");

  nature->Weather(Weather::Clear);  // the location's afternoon in clear weather is waiting
  // Leaving picks the preset for the phase and weather as they are now, although both changed
  // while they were being ignored: afternoon and clear, v = 0.6.
  controller->SetAtticIllumination(false);
  // 2.5 s covers the 2 second tween of the location's preset, which is used here and not the
  // attic's 1 second.
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);
  ExpectBlend(0.6f, 0.6f, 1.f, "back to the location over its tween");
  controller->SetAtticIllumination(false);
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);
  // One handler: the change starts from the current preset. Two would restart it at once from its target.
  nature->Weather(Weather::Rain);
  ExpectBlend(0.6f, 1.f, 0.f, "a following change runs once");
  EXPECT_FALSE(controller->IsInAtticMode());
}

TEST_F(IlluminationTest, ArrivingInALocationWhileInAtticModeReturnsToFollowing) {
  // The attic mode is entered before any location is known, so this also covers a controller that
  // has not seen an arrival yet.
  controller->SetAtticIllumination(true);
  scenes->Arrive(Teleport::TELEPORT_CITY);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "TELEPORT_CITY loaded in the attic mode"));
  EXPECT_FALSE(controller->IsInAtticMode());
  // No frame was stepped since the arrival, so the city's preset replaces the attic's without a
  // blend, as in a normal arrival.
  ExpectBlend(0.2f, 0.2f, 1.f, "the city's morning at once");
  day->LightCycle(LightCycle::Afternoon);
  ExpectBlend(0.2f, 0.6f, 0.f, "following again");
}

// Blends run on a helper node that lives in the world, while the controller outlives it. The
// controller must therefore notice that the node is gone and make another one when the next blend
// starts.
TEST_F(IlluminationTest, ALocationLoadDestroysTheRunnerAndTheNextChangeMakesANewOne) {
  scenes->Arrive(Teleport::TELEPORT_CITY);
  day->LightCycle(LightCycle::Afternoon);
  engine::Node* runner = world.FindNode(IlluminationCoroutiner::kNodeName);
  ASSERT_NE(runner, nullptr);
  world.DestroyImmediate(*runner);
  engine.Step(0.25f);
  // The step would have moved v from 0.2 to 0.25 had the blend still been running. The controller
  // does not finish an interrupted blend by itself.
  ExpectBlend(0.2f, 0.6f, 0.f, "the destroyed runner's blend ended where it stood");
  nature->Weather(Weather::Rain);
  EXPECT_NE(world.FindNode(IlluminationCoroutiner::kNodeName), nullptr);
  // The new blend goes from 0.6 to 1 over 2 seconds, and ten steps are 2.5 s.
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);
  ExpectBlend(1.f, 1.f, 1.f, "the new runner ran the change");
}

// Bad presets are sorted out when the controller is connected, not when they are needed: the error
// is expected before the first arrival. Built without the fixture because the database has to be
// broken before OnInjected.
TEST(IlluminationDataTest, APresetWithANonFiniteValueIsSkippedAndANegativeTweenIsZero) {
  engine::testing::EngineFixture fixture;
  engine::LogCapture log;
  Shader::ResetGlobals();
  auto scenes = std::make_shared<testing::FakeSceneManager>();
  auto day = std::make_shared<DayLightController>();
  auto nature = std::make_shared<NatureController>();
  day->LightCycle(LightCycle::Morning);
  nature->Weather(Weather::Clear);
  auto db = std::make_shared<app::IlluminationDB>();
  IlluminationSettings broken = Preset(LightCycle::Morning, Weather::Clear, 0.3f);
  broken.FogEnd = std::numeric_limits<float>::quiet_NaN();
  // The broken preset stands first and matches the same phase and weather as the second, so a
  // lookup that still saw it would return its fog end instead of 50.
  db->Settings = {{Teleport::TELEPORT_CITY,
                   {broken, Preset(LightCycle::Morning, Weather::Clear, 0.5f),
                    Preset(LightCycle::Afternoon, Weather::Clear, 0.7f, true, -3.f)}}};
  IlluminationController controller;
  controller.SceneManager = scenes;
  controller.IlluminationDb = db;
  controller.NatureController = nature;
  controller.DayLightController = day;
  controller.OnInjected();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Pack TELEPORT_CITY preset Morning Clear has a value that is not a number"));
  scenes->Arrive(Teleport::TELEPORT_CITY);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 50.f) << "the next matching preset";
  // With the tween of -3 taken as 0, the fog end reaches 100 * 0.7 = 70 inside this call, with no
  // frame stepped.
  day->LightCycle(LightCycle::Afternoon);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 70.f) << "a negative tween applies at once";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[IlluminationController] TELEPORT_CITY Afternoon Clear over 0 s"));
  controller.OnDispose();
  Shader::ResetGlobals();
}

// The tool starts from a set with zero fog and opacity and knows two sets named Night. The target
// values of 100, 200 and 1 make each written value read directly as the progress of the blend.
struct TimeOfDayTest : engine::testing::EngineFixture, ::testing::Test {
  engine::Camera* camera = world.CreateNode("Main Camera")->AddComponent<engine::Camera>();
  TimeOfDayColorController* tool = nullptr;
  TimeOfDayTest() {
    Shader::ResetGlobals();
    auto made = std::make_shared<TimeOfDayColorController>();
    made->Camera = engine::Ref<engine::Camera>::FromThis(camera);
    TimeOfDayColorParameters start;
    start.Name = "Day";
    start.FogStart = 0.f;
    start.FogEnd = 0.f;
    start.LightmapOpacity = 0.f;
    made->CurrentTimeOfDay = start;
    TimeOfDayColorParameters night;
    night.Name = "Night";
    night.FogStart = 100.f;
    night.FogEnd = 200.f;
    night.LightmapOpacity = 1.f;
    night.DayColorMultiply = true;
    night.CameraBackgroundColor = {0.f, 0.f, 0.5f, 1.f};
    // Same name but rainy and with a fog start of 5, so a lookup by name that ignored the weather
    // could be told from the right one by the fog.
    TimeOfDayColorParameters rainyNight = night;
    rainyNight.WeatherAtTime = WeatherType::rainy;
    rainyNight.FogStart = 5.f;
    made->_TimeOfDayColorParameters = {night, rainyNight};
    // The component is built and filled first and attached afterwards, so it already has its
    // camera and sets when it joins the world. The node then owns a share of it, and the plain
    // pointer is valid as long as the node lives.
    tool = static_cast<TimeOfDayColorController*>(world.CreateNode("Tool")->AddComponent(made));
  }
  ~TimeOfDayTest() override { Shader::ResetGlobals(); }
};

// Unlike the controller's blends, this one counts fixed steps: 2 s / 0.02 s = 100 values at t = 0,
// 0.01, up to 0.99. Fog and opacity therefore stop one step short of the target.
TEST_F(TimeOfDayTest, TwoSecondsAtTheFixedStepMakeAHundredStepsAndNeverWriteTheEnd) {
  std::vector<float> fog;
  std::vector<float> opacity;
  tool->ChangeTimeOfDayByNameOnly("Night");  // the sunny set only
  fog.push_back(RenderSettings::fogStartDistance());
  opacity.push_back(Shader::GetGlobalFloat("_LM_opacity"));
  // Ten steps more than the blend needs, so a hundred and first value would be caught.
  for (int i = 0; i < 110; ++i) {
    engine.Step(0.02f);
    // Only changes are recorded, so the idle steps at the end add nothing and the size of the list
    // is the number of distinct values written.
    if (RenderSettings::fogStartDistance() != fog.back()) fog.push_back(RenderSettings::fogStartDistance());
    if (Shader::GetGlobalFloat("_LM_opacity") != opacity.back()) opacity.push_back(Shader::GetGlobalFloat("_LM_opacity"));
  }
  ASSERT_EQ(fog.size(), 100u);
  EXPECT_EQ(fog.front(), 0.f) << "the first step, inside the call, at t 0";
  EXPECT_NEAR(fog.back(), 99.f, 1e-3f) << "the last at t 0.99; the exact 100 is never written";
  // 0.99 of 200, the same last step as the fog start.
  EXPECT_NEAR(RenderSettings::fogEndDistance(), 198.f, 1e-3f);
  ASSERT_EQ(opacity.size(), 100u);
  EXPECT_EQ(opacity.front(), 1.f) << "1 - clamp(opacity): 1 at the start set's 0";
  EXPECT_NEAR(opacity.back(), 0.01f, 1e-4f);
  EXPECT_TRUE(Shader::IsKeywordEnabled("COLOR_MULTIPLY"));
  EXPECT_EQ(RenderSettings::fogMode(), engine::FogMode::Linear);
  // The background is blended separately from the fog and opacity, so it does reach its target
  // within the 2.2 s stepped here.
  EXPECT_NEAR(camera->backgroundColor.b, 0.5f, 1e-5f) << "the background tween reached its end";
  // The target set becomes the current one with its full values, although the fog on screen
  // stopped at 99.
  EXPECT_EQ(tool->CurrentTimeOfDay.FogStart, 100.f);
}

TEST(GlobalColorTest, TheResetAndTheToggleSetWhatTheyName) {
  engine::testing::EngineFixture fixture;
  Shader::ResetGlobals();
  Shader::SetGlobalFloat("_LightnessAmount", 3.f);
  engine::Node* node = fixture.world.CreateNode("Reset");
  node->AddComponent<LMControllerGlobalColor>();
  // Read right after the component is added, with no frame in between, so the reset has to happen
  // as it is added.
  EXPECT_EQ(Shader::GetGlobalFloat("_LightnessAmount"), 0.f);
  EXPECT_EQ(Shader::GetGlobalColor("_LP_Color"), (Color{1.f, 1.f, 1.f, 1.f}));
  EXPECT_EQ(Shader::GetGlobalColor("_HighlightsColor"), (Color{0.f, 0.f, 0.f, 0.f}));
  // Made dirty again, since otherwise the check after the destruction would pass on the value left
  // by the first reset.
  Shader::SetGlobalFloat("_LightnessAmount", 3.f);
  fixture.world.DestroyImmediate(*node);
  EXPECT_EQ(Shader::GetGlobalFloat("_LightnessAmount"), 0.f) << "and again when destroyed";

  engine::Node* a = fixture.world.CreateNode("A");
  engine::Node* b = fixture.world.CreateNode("B");
  auto* toggle = fixture.world.CreateNode("Toggle")->AddComponent<ToggleObjects>();
  toggle->_active_Object = engine::Ref<engine::Node>::FromThis(a);
  toggle->_inactive_Object = engine::Ref<engine::Node>::FromThis(b);
  // Both states are tried in turn, so each node has to be switched on as well as off.
  for (bool state : {false, true}) {
    toggle->Toggle_Obj(state);
    EXPECT_EQ(a->ActiveSelf(), state);
    EXPECT_EQ(b->ActiveSelf(), !state);
  }
  Shader::ResetGlobals();
}

}  // namespace
}  // namespace world
