/*
 * Tests an effect that starts the particle systems, animators, clips and controllable pieces in
 * its node's tree, watches them frame by frame and raises one finished event when none holds it
 * up. Play gathers the pieces, each step polls them, and Stop can end the effect within the call.
 * Time moves only through engine steps, so step lengths are chosen around the durations. The
 * pooled tests add the way back: an effect given a pool at Play pushes its node there at the end.
 */
#include "toolkit/pool/prefab_fx.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/recorder.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "toolkit/pool/pool_manager.h"
#include "toolkit/toolkit_components.h"

namespace toolkit {
namespace {

using engine::Node;
using engine::ParticleSystem;

// A controllable effect that counts its calls and claims to play for ever.
class Glow : public engine::Behaviour, public IControlableFX {
 public:
  int plays = 0;
  std::vector<bool> stops;
  // Claiming to play for ever means that an effect which waited for this piece would never finish.
  bool IsPlaying() const override { return true; }
  void Play() override { ++plays; }
  void Stop(bool clear) override { stops.push_back(clear); }
};

// Members are initialised in the order written, so root exists when fx is added to it. The handler
// counts the finishes and checks which effect sent them.
struct PrefabFXTest : engine::testing::LongFrameEngineFixture, ::testing::Test {
  Node* root = world.CreateNode("Effect");
  PrefabFX* fx = root->AddComponent<PrefabFX>();
  int finished = 0;
  PrefabFXTest() {
    fx->FinishedPlaying += [this](PrefabFX& f) {
      EXPECT_EQ(&f, fx);
      ++finished;
    };
  }
  // A lifetime of 0 leaves no particles to outlast the duration, so the system ends exactly when
  // the duration does.
  ParticleSystem* AddSystem(Node* node, float duration, float lifetime = 0.f) {
    auto* system = node->AddComponent<ParticleSystem>();
    system->duration = duration;
    system->startLifetime = lifetime;
    return system;
  }
};

TEST_F(PrefabFXTest, PlaysUntilTheFirstFrameItsSystemNoLongerPlaysAndFinishesOnce) {
  ParticleSystem* system = AddSystem(root, 0.5f);
  fx->Play(nullptr);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_TRUE(system->IsPlaying());

  engine.Step(0.25f);
  engine.Step(0.25f);
  // The system ended in this frame's animation phase, after the effect's own test.
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_TRUE(fx->IsPlaying());
  // Two steps of 0.25 used up the 0.5 duration, but the effect polls before the animation phase.
  // It therefore needs this third frame to notice, and the extra frames after it must not raise
  // the event again.
  engine.Step(0.25f);
  EXPECT_FALSE(fx->IsPlaying());
  engine.RunFrames(3, 0.25f);
  EXPECT_EQ(finished, 1);
}

TEST_F(PrefabFXTest, AnEffectWithoutPiecesFinishesInTheFirstFrame) {
  fx->Play(nullptr);
  // Even with nothing to wait for, the end comes from the frame and not from inside Play, so a
  // handler added right after Play still hears it.
  EXPECT_EQ(finished, 0);
  engine.Step(0.1f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(PrefabFXTest, PlayActivatesTheNodeAndStartsEveryPieceOfTheTreeInactiveOnesIncluded) {
  Node* hidden = world.CreateNode("Hidden", root);
  ParticleSystem* nested = AddSystem(hidden, 1.f);
  auto* glow = hidden->AddComponent<Glow>();
  // Play will switch the root back on but is not expected to touch this child, so the pieces below
  // have to be found and started on an inactive node.
  hidden->SetActive(false);
  root->SetActive(false);

  fx->Play(nullptr);
  EXPECT_TRUE(root->ActiveSelf());
  // Gathered although its node is inactive; it plays once the node is.
  EXPECT_EQ(glow->plays, 1);
  EXPECT_TRUE(nested->IsPlaying());
}

TEST_F(PrefabFXTest, StopClearsDisablesAndFinishesWithinTheCall) {
  ParticleSystem* system = AddSystem(root, 5.f, 2.f);
  auto* glow = root->AddComponent<Glow>();
  // Stopping an effect that has not been played passes nothing on to its pieces.
  fx->Stop(true);
  EXPECT_TRUE(glow->stops.empty());

  fx->Play(nullptr);
  engine.Step(0.1f);
  fx->Stop(true);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_TRUE(system->IsStopped());
  EXPECT_EQ(glow->stops, (std::vector<bool>{true}));

  // Without clearing the particles live on, and the effect still ends at once.
  fx->Play(nullptr);
  // With a lifetime of 2, particles from this 0.1 step are still alive when the effect is stopped.
  engine.Step(0.1f);
  fx->Stop(false);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(system->HasParticles());
  EXPECT_EQ(glow->stops, (std::vector<bool>{true, false}));
}

TEST_F(PrefabFXTest, AControllableEffectDoesNotHoldUpTheEnd) {
  auto* glow = root->AddComponent<Glow>();
  fx->Play(nullptr);
  // Glow still claims to be playing here, yet one frame is enough for the effect to finish.
  engine.Step(0.1f);
  EXPECT_EQ(glow->plays, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(PrefabFXTest, ADestroyedSystemCountsAsFinished) {
  Node* part = world.CreateNode("Part", root);
  AddSystem(part, 10.f);
  fx->Play(nullptr);
  engine.Step(0.1f);
  EXPECT_TRUE(fx->IsPlaying());
  // The system has run 0.1 of its 10 seconds, so losing the node is what lets the effect end.
  world.Destroy(*part);
  engine.Step(0.1f);
  EXPECT_EQ(finished, 1);
}

TEST_F(PrefabFXTest, ThePiecesAreGatheredOnceUntilARescan) {
  AddSystem(root, 0.1f);
  auto* early = root->AddComponent<Glow>();
  fx->Play(nullptr);
  engine.Step(0.2f);
  // The first step outruns the 0.1 duration and the second lets the effect see it.
  engine.Step(0.2f);
  ASSERT_EQ(finished, 1);

  // A list that holds pieces is kept, an empty one is filled again.
  auto* late = world.CreateNode("Late", root)->AddComponent<Glow>();
  fx->Play(nullptr);
  EXPECT_EQ(early->plays, 2);
  EXPECT_EQ(late->plays, 0);
  // The leading true asks for a new scan, which finds the late piece. The plain form above
  // replayed the old list.
  fx->Play(true, nullptr);
  EXPECT_EQ(late->plays, 1);
}

TEST_F(PrefabFXTest, PlayingObjectsListsTheSystemsStillPlayingOnEveryEnumeration) {
  ParticleSystem* quick = AddSystem(root, 0.1f);
  ParticleSystem* slow = AddSystem(world.CreateNode("Slow", root), 1.f);
  fx->Play(nullptr);
  // The range is taken once and walked twice. It tests the systems during each walk, so after 0.2
  // seconds the one lasting 0.1 is gone from the second result.
  auto playing = fx->PlayingObjects();
  const auto pull = [&] {
    std::vector<engine::Component*> seen;
    for (engine::Component* c : playing) seen.push_back(c);
    return seen;
  };
  EXPECT_EQ(pull(), (std::vector<engine::Component*>{quick, slow}));
  engine.Step(0.2f);
  EXPECT_EQ(pull(), (std::vector<engine::Component*>{slow}));
}

TEST_F(PrefabFXTest, AutostartPlaysBeforeTheFirstFrameWithoutAPool) {
  Node* other = world.CreateNode("Auto");
  AddSystem(other, 1.f);
  auto* autoFx = other->AddComponent<PrefabFX>();
  autoFx->_autostart = true;
  // The flag is set after the component was added, and it takes effect in the first step.
  EXPECT_FALSE(autoFx->IsPlaying());
  engine.Step(0.1f);
  EXPECT_TRUE(autoFx->IsPlaying());
}

// An animator with a looping state "Spin", a one-shot "Burst" (default) and a two-second "Slow".
std::shared_ptr<const engine::AnimatorController> EffectController() {
  engine::AnimatorControllerData data;
  engine::AnimatorLayerData layer;
  layer.name = "Base Layer";
  engine::AnimatorStateData burst;
  burst.name = "Burst";
  engine::AnimatorStateData spin;
  spin.name = "Spin";
  spin.loop = true;
  engine::AnimatorStateData slow;
  slow.name = "Slow";
  slow.length = 2.f;
  // Burst comes first and is the default state, so a test that sees Spin knows the effect asked
  // for it.
  layer.states = {burst, spin, slow};
  data.layers.push_back(layer);
  return std::make_shared<const engine::AnimatorController>(data);
}

// The name alone is set, so the length is the clip type's default.
std::shared_ptr<const engine::AnimationClip> OneSecondClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Flash";
  return clip;
}

TEST_F(PrefabFXTest, ALoopingAnimatorEndsTheEffectAtTheEndOfItsFirstLoop) {
  auto* animator = world.CreateNode("Body", root)->AddComponent<engine::Animator>(EffectController());
  // The state is addressed by layer and state name, and it overrides the default Burst.
  fx->_animatorState = "Base Layer.Spin";
  fx->Play(nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Spin"));
  engine.RunFrames(3, 0.3f);
  EXPECT_TRUE(fx->IsPlaying());
  engine.Step(0.3f);
  // Three steps reach 0.9 of the loop and the fourth reaches 1.2, past its end. This step of zero
  // length lets the effect poll again without moving time on.
  engine.Step(0.f);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(animator->IsEnabled()) << "the animator itself plays on";
}

TEST_F(PrefabFXTest, AnimatorsRestartTheStateTheyAreInAndADisabledOneDoesNotHoldUp) {
  auto* animator = root->AddComponent<engine::Animator>(EffectController());
  // Starts three quarters through Slow, so a restart at 0 can be told from simply playing on.
  animator->Play("Slow", 0, 0.75f);
  fx->Play(nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Slow"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
  // One second is half of the two-second state, so the animator still holds the effect up until it
  // is disabled.
  engine.Step(1.f);
  EXPECT_TRUE(fx->IsPlaying());
  std::vector<engine::Component*> pieces;
  for (engine::Component* c : fx->PlayingObjects()) pieces.push_back(c);
  EXPECT_EQ(pieces, std::vector<engine::Component*>{animator});
  animator->SetEnabled(false);
  engine.Step(0.1f);
  EXPECT_EQ(finished, 1);
}

TEST_F(PrefabFXTest, StopDisablesAnimatorsButLeavesClipsRunning) {
  auto* animator = root->AddComponent<engine::Animator>(EffectController());
  auto* clips = root->AddComponent<engine::ClipPlayer>();
  clips->AddClip(OneSecondClip());
  fx->Play(nullptr);
  EXPECT_TRUE(clips->IsPlaying("Flash"));
  fx->Stop(true);
  EXPECT_FALSE(animator->IsEnabled());
  EXPECT_TRUE(clips->IsPlaying());
  EXPECT_EQ(finished, 0) << "the clip holds the end up";
  engine.Step(0.6f);
  engine.Step(0.6f);
  // The two steps pass 1.2 seconds and end the one-second clip, and the empty step lets the effect
  // notice.
  engine.Step(0.f);
  EXPECT_EQ(finished, 1);
}

TEST_F(PrefabFXTest, TheSpeedFactorCompoundsOverPlays) {
  auto* animator = root->AddComponent<engine::Animator>(EffectController());
  auto* clips = root->AddComponent<engine::ClipPlayer>();
  clips->AddClip(OneSecondClip());
  ParticleSystem* system = AddSystem(root, 1.f);
  root->SetActive(false);
  // Each call multiplies the speed already set, so two plays at 2 give 4. A caller that replays a
  // pooled effect this way makes it faster each time.
  fx->Play(2.f, nullptr);
  fx->Play(2.f, nullptr);
  EXPECT_EQ(animator->GetSpeed(), 4.f);
  EXPECT_EQ(clips->GetState("Flash")->speed, 4.f);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_FALSE(root->ActiveSelf()) << "this form neither activates the node";
  EXPECT_FALSE(system->IsPlaying()) << "nor starts particle systems";
}

// A base class so that its constructor runs before the members of the derived fixture. The
// template is parsed from JSON there and needs the component names registered by then.
struct RegisteredTypes {
  RegisteredTypes() { RegisterToolkitComponents(); }
};

struct PooledEffectTest : RegisteredTypes, engine::testing::EngineFixture, ::testing::Test {
  std::shared_ptr<PoolManager> pool = std::make_shared<PoolManager>();
  std::shared_ptr<const engine::Template> sparkle = engine::Template::FromJson(
      nlohmann::json::parse(R"({"root": {"name": "Sparkle", "components": [
          {"type": "PrefabFX"}, {"type": "ParticleSystem", "fields": {"duration": 0.5, "startLifetime": 0}}]}})"),
      "Sparkle");
};

TEST_F(PooledEffectTest, AnEffectFromThePoolNamedAtPlayGoesBackWhenItEnds) {
  ASSERT_TRUE(sparkle);
  auto object = pool->Pop(sparkle);
  Node* node = object->GetInstance();
  auto* fx = node->GetComponent<PrefabFX>();
  int finished = 0;
  fx->FinishedPlaying += [&](PrefabFX&) { ++finished; };
  fx->Play(pool);
  // The 0.5 duration is used up after two frames, and the third finishes the effect and returns
  // the node.
  engine.RunFrames(3, 0.25f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(node->GetTransform().GetParent(), pool->GetPoolHeap());
  EXPECT_FALSE(object->IsActive());
  // This pop also takes the node out of the holder to the scene root, which is why the last check
  // expects no parent.
  EXPECT_EQ(pool->Pop(sparkle), object);

  // A pool that did not make the node keeps its hands off.
  auto stranger = std::make_shared<PoolManager>();
  fx->Play(stranger);
  engine.RunFrames(3, 0.25f);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(node->GetTransform().GetParent(), nullptr);
}

TEST_F(PooledEffectTest, AReplayedEffectReusesThePooledCopy) {
  Node* hand = world.CreateNode("Hand");
  auto first = pool->Pop(sparkle, glm::vec3(0.f), &hand->GetTransform(), true);
  Node* copy = first->GetInstance();
  copy->GetComponent<PrefabFX>()->Play(nullptr);

  // Stopping the way the effect container does: stop with clearing, hide, give back.
  copy->GetComponent<PrefabFX>()->Stop(true);
  // A pool push leaves the node's own flag alone, so the copy waits switched off and it is the
  // later Play that turns it on again.
  copy->SetActive(false);
  pool->Push(*first, true, false);
  EXPECT_EQ(copy->GetTransform().GetParent(), pool->GetPoolHeap());

  auto second = pool->Pop(sparkle, glm::vec3(0.f), &hand->GetTransform(), true);
  EXPECT_EQ(second->GetInstance(), copy);
  auto* fx = copy->GetComponent<PrefabFX>();
  fx->Play(nullptr);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->IsPlaying());
  EXPECT_EQ(copy->GetTransform().GetParent(), &hand->GetTransform());
}

}  // namespace
}  // namespace toolkit
