/*
 * Builds characters from template, controller and settings text written to a temporary resource
 * folder, then checks what their animation events do as frames advance. Instantiating a template
 * restores its events from the settings; each engine step then lets the controller turn the
 * animator's state and time into Enter, Play, Stop and Leave calls. Results are read from the
 * sound manager, the children of the Hand node, the captured log or a recording event. The frame
 * after an animator Play call sees the new state at time 0, so the expected timings count from
 * that frame.
 */
#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "toolkit/animation/base_animation_controller.h"
#include "toolkit/animation/composite_fx_event.h"
#include "toolkit/animation/sound_animation_event.h"
#include "toolkit/audio/sound_extensions.h"
#include "fx_test_support.h"

namespace toolkit {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

// The default of -1 lies outside the 0 to 1 range that the controller writes to "Random", so a
// test can tell an untouched parameter from a written one.
constexpr const char* kController = R"({
  "parameters": [{"name": "Random", "type": "Float", "default": -1}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Idle", "loop": true}, {"name": "Walk", "loop": true}, {"name": "Cast", "loop": true}]}]})";

// Writes each call it gets. The log is shared: the controller's teardown still calls Leave.
class RecordingEvent : public IAnimationEvent {
 public:
  RecordingEvent(std::shared_ptr<Lines> log, std::string state, float play, float stop)
      : log_(std::move(log)), state_(std::move(state)), play_(play), stop_(stop) {}
  const std::string& AnimationName() const override { return state_; }
  void SetAnimationName(std::string name) override { state_ = std::move(name); }
  float TimeToPlay() const override { return play_; }
  void SetTimeToPlay(float t) override { play_ = t; }
  float TimeToStop() const override { return stop_; }
  void SetTimeToStop(float t) override { stop_ = t; }
  void Enter() override { log_->push_back("Enter"); }
  void Play() override { log_->push_back("Play"); }
  void Stop() override { log_->push_back("Stop"); }
  void Leave() override { log_->push_back("Leave"); }

 private:
  std::shared_ptr<Lines> log_;
  std::string state_;
  float play_;
  float stop_;
};

// FxFixture comes first among the bases, so the world and the resource folder exist before the
// sound manager is created and the constructor body writes files.
struct BaseAnimationControllerTest : testing::FxFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  engine::SoundManager* sound = AddSoundManager();

  BaseAnimationControllerTest() {
    Put("Controllers/Tree.json", kController);
    // The audio entry gives no sound and no stop time, and the effect entry gives no stop time, so
    // the restored events show the defaults. Nothing is written for Rock, which makes it the case
    // without settings.
    Put("SavedSettings/CharControllers/Tree.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CharacterAnimationControllerXmlProxy Name=\"Tree\">\n"
        "  <AudioEvents><AudioEvent AnimationName=\"Base Layer.Walk\" TimeToPlay=\"0\" /></AudioEvents>\n"
        "  <CompositeFXEvents><CompositeFX AnimationName=\"Base Layer.Cast\" TimeToPlay=\"0.2\" FXName=\"Sparkle\" "
        "MountPoints=\"Hand\" /></CompositeFXEvents>\n</CharacterAnimationControllerXmlProxy>\n");
    // Both characters get the same components and the same Arm/Hand hierarchy. They differ just in
    // name, which is what selects the settings file.
    for (const char* name : {"Tree", "Rock"})
      Put(std::string("Characters/") + name + ".template",
          std::string(R"({"root": {"name": ")") + name + R"(", "components": [
            {"type": "Animator", "fields": {"controller": "Controllers/Tree"}},
            {"type": "FXContainer", "fields": {"_containerEntries": [{"EntryName": "Sparkle", "PrefabFX": "Effects/Sparkle"}]}},
            {"type": "BaseAnimationController"}],
            "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}})");
  }
  engine::Node* Make(const char* name) { return engine::Instantiate(*engine::Template::Load(std::string("Characters/") + name)); }
  // This accessor and the next dereference the lookup, so the node must carry the component.
  // Ghost, which has no Animator, is therefore never passed to them.
  static BaseAnimationController& Controller(engine::Node* n) { return *n->GetComponent<BaseAnimationController>(); }
  static engine::Animator& Animator(engine::Node* n) { return *n->GetComponent<engine::Animator>(); }
};

// The node is called "Tree(Clone)" while the file is Tree.xml, so the settings must be found
// without the clone suffix.
TEST_F(BaseAnimationControllerTest, ACopyReadsTheSettingsOfItsTemplate) {
  engine::LogCapture log;
  engine::Node* tree = Make("Tree");
  ASSERT_EQ(tree->GetName(), "Tree(Clone)");
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (Lines{"Restored events count: 1 audio, 1 composite fx", "\"Tree(Clone)\" restored from backup."}));
  const auto& events = Controller(tree).AnimationEvents();
  ASSERT_EQ(events.size(), 2u);
  auto* cue = dynamic_cast<SoundAnimationEvent*>(events[0].get());
  ASSERT_NE(cue, nullptr);
  EXPECT_EQ(cue->Sound(), Sound::ButtonTap);
  // An omitted stop time becomes -1 for a sound cue but 0 for a composite effect, as checked
  // below. The difference matters: 0 is a real point at the start of the state, while -1 never
  // triggers a Stop.
  EXPECT_EQ(cue->TimeToStop(), -1.f);
  EXPECT_EQ(cue->TargetNode.Get(), tree);
  auto* fx = dynamic_cast<CompositeFXEvent*>(events[1].get());
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->TimeToStop(), 0.f);
  EXPECT_EQ(fx->FXContainer.Get(), tree->GetComponent<FXContainer>());
  EXPECT_EQ(fx->MountPoint().Get(), tree->Find("Arm/Hand"));
}

TEST_F(BaseAnimationControllerTest, EnteringTheStatePlaysTheCueOnTheNodeAndDisablingStopsIt) {
  engine::Node* tree = Make("Tree");
  engine.Step(0.1f);
  Animator(tree).Play("Walk", 0, 0.f);
  engine.RunFrames(2, 0.1f);
  ASSERT_TRUE(SoundExtensions::IsPlaying(Sound::ButtonTap));
  // The sound follows the transform, so the id to compare is the transform's and not the node's.
  EXPECT_EQ(sound->GetInstances().at(0).followId, tree->GetTransform().GetInstanceID());
  Controller(tree).Disable();
  EXPECT_FALSE(SoundExtensions::IsPlaying(Sound::ButtonTap));
  EXPECT_FALSE(Controller(tree).IsEnabled());
}

// Frames of 0.15 see the state at 0, 0.15 and 0.30, so the play point of 0.2 is crossed on the
// third. The stop time is 0, which is why the effect outlives the rest of the loop and ends at the
// wrap.
TEST_F(BaseAnimationControllerTest, ACompositeEffectStopsAtItsStateStartAndPlaysAtItsPoint) {
  engine::Node* tree = Make("Tree");
  engine::Node* hand = tree->Find("Arm/Hand");
  engine.Step(0.1f);
  Animator(tree).Play("Cast", 0, 0.f);
  engine.RunFrames(2, 0.15f);
  EXPECT_EQ(hand->GetChildCount(), 0) << "0.15 is before the play point";
  engine.Step(0.15f);
  ASSERT_EQ(hand->GetChildCount(), 1);
  EXPECT_EQ(hand->GetChild(0)->GetName(), "Sparkle(Clone)");
  // The next loop stops it at its start (the frame that wraps, 0.9 -> 1.05) and plays it again at 0.2.
  engine.RunFrames(6, 0.15f);
  // Six more frames run from 0.45 to 1.20, which is about 0.2 into the second loop. The old copy
  // is gone and the new one has not started; the next step, to 1.35, goes clearly past the play
  // point.
  EXPECT_EQ(hand->GetChildCount(), 0);
  engine.Step(0.15f);
  ASSERT_EQ(hand->GetChildCount(), 1);
  EXPECT_TRUE(hand->GetChild(0)->ActiveSelf());
  // Moving to another state must stop the effect even though its own stop point has not come round
  // again.
  Animator(tree).Play("Idle", 0, 0.f);
  engine.Step(0.1f);
  EXPECT_FALSE(tree->GetComponent<FXContainer>()->GetPlayingFX("Sparkle"));
}

TEST_F(BaseAnimationControllerTest, ATemplateWithoutSettingsWarnsAndKeepsItsList) {
  engine::LogCapture log;
  engine::Node* rock = Make("Rock");
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            Lines{"Couldn't find file \"Rock\" at \"SavedSettings/CharControllers/Rock.xml\"!"});
  EXPECT_TRUE(Controller(rock).AnimationEvents().empty());
}

TEST_F(BaseAnimationControllerTest, EventsAreBoundToTheirStateAtInit) {
  engine::Node* rock = Make("Rock");
  auto calls = std::make_shared<Lines>();
  // The first event has both points set. The second has -1 for both, which means Play on every
  // frame spent in the state and no timed Stop.
  Controller(rock).SetAnimationEvents({std::make_shared<RecordingEvent>(calls, "Base Layer.Walk", 0.25f, 0.5f),
                                       std::make_shared<RecordingEvent>(calls, "Base Layer.Walk", -1.f, -1.f)});
  // The list was replaced after the controller had been set up, so it has to be initialised again
  // to bind the new events to their states.
  Controller(rock).Reinitialize();
  engine.Step(0.f);
  Animator(rock).Play("Walk", 0, 0.f);
  engine.Step(0.3f);  // sees Walk at 0
  // At time 0 both events are entered, but just the one with play time -1 plays, since 0.25 has
  // not been reached.
  EXPECT_EQ(*calls, (Lines{"Enter", "Enter", "Play"}));
  calls->clear();
  engine.Step(0.3f);  // 0 -> 0.3
  // The step from 0 to 0.3 crosses 0.25, so the first event plays once; the second plays as on
  // each frame.
  EXPECT_EQ(*calls, (Lines{"Play", "Play"}));
  calls->clear();
  engine.Step(0.3f);  // 0.3 -> 0.6
  // The step from 0.3 to 0.6 crosses the first event's stop point of 0.5. The second event gives
  // the Play.
  EXPECT_EQ(*calls, (Lines{"Stop", "Play"}));

  // Off and on again: the state is not entered again.
  calls->clear();
  Controller(rock).Disable();
  EXPECT_EQ(*calls, (Lines{"Leave", "Leave"}));
  calls->clear();
  Controller(rock).Enable();
  engine.Step(0.1f);
  // The first event stays silent because its points at 0.25 and 0.5 are already behind the current
  // time. The single Play is the -1 event.
  EXPECT_EQ(*calls, Lines{"Play"});
}

TEST_F(BaseAnimationControllerTest, TheRandomParameterIsWrittenEveryFrameUnlessSwitchedOff) {
  // A fixed seed keeps the two draws the same from run to run, so the check that they differ
  // cannot fail by chance.
  engine.GetRandom().SetSeed(7);
  engine::Node* tree = Make("Tree");
  engine.Step(0.1f);
  const float first = Animator(tree).GetFloat("Random");
  EXPECT_GE(first, 0.f);
  EXPECT_LE(first, 1.f);
  engine.Step(0.1f);
  EXPECT_NE(Animator(tree).GetFloat("Random"), first);

  Put("Characters/Calm.template", R"({"root": {"name": "Calm", "components": [
      {"type": "Animator", "fields": {"controller": "Controllers/Tree"}},
      {"type": "BaseAnimationController", "fields": {"_randomize": false}}]}})");
  engine::Node* calm = Make("Calm");
  engine.RunFrames(3, 0.1f);
  // Three frames have passed and the default is still there, so nothing was written even once.
  EXPECT_EQ(Animator(calm).GetFloat("Random"), -1.f);
}

TEST_F(BaseAnimationControllerTest, AMissingAnimatorIsReportedOnce) {
  Put("Characters/Ghost.template", R"({"root": {"name": "Ghost", "components": [{"type": "BaseAnimationController"}]}})");
  engine::LogCapture log;
  Make("Ghost");
  engine.RunFrames(3, 0.1f);
  // The whole list of errors is compared after three frames, so a report repeated per frame would
  // fail here. Filtering by level keeps warnings out of the comparison.
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Component \"Animator\" not found!"});
}

TEST_F(BaseAnimationControllerTest, DestroyingTheControllerLeavesEveryEvent) {
  engine::Node* tree = Make("Tree");
  engine.Step(0.1f);
  Animator(tree).Play("Cast", 0, 0.f);
  // Four frames see Cast at 0, 0.1, 0.2 and 0.3, enough to pass the play point at 0.2.
  engine.RunFrames(4, 0.1f);
  ASSERT_TRUE(tree->GetComponent<FXContainer>()->GetPlayingFX("Sparkle"));
  // Just the controller is destroyed. The container stays on the node, so it can still be asked
  // whether the effect was stopped.
  engine::Destroy(tree->GetComponent<BaseAnimationController>());
  engine.Step(0.1f);
  EXPECT_FALSE(tree->GetComponent<FXContainer>()->GetPlayingFX("Sparkle"));
}

}  // namespace
}  // namespace toolkit
