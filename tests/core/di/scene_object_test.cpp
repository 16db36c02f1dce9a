/*
 * Checks how components that inject themselves behave over their life in a scene. Adding one
 * triggers its creation hook, which builds it up through the current builder and then initializes
 * it, unless an outer pass is still running. The doubles write each step to a shared journal, and
 * the tests compare the whole sequence. Creation batches, components made during another object's
 * injection, and a builder that only appears later are covered too.
 */
#include "core/di/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/di/scene_object_builder.h"
#include "engine/log.h"
#include "engine/type_name.h"
#include "scene_fixture.h"

namespace core::di {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lines = std::vector<std::string>;

// Shared by all doubles in this file, so the fixture empties it before and after each test to keep
// sequences from running together.
Lines journal;

struct Wallet : Injectable {};

// Records its injection steps as "<label>.<step>"; `walletOnCreate` tells what an overrider of the creation
// hook sees right after calling the base.
struct Hud : SceneObject, IDependent, IInitializable {
  explicit Hud(std::string label = "Hud") : label(std::move(label)) {}
  std::string label;
  std::shared_ptr<Wallet> Purse;
  bool walletOnCreate = false;
  void OnInjected() override { journal.push_back(label + ".OnInjected"); }
  void Initialize() override { journal.push_back(label + ".Initialize"); }
  // Lets a test repeat the creation hook.
  void CreateAgain() { OnCreate(); }

 protected:
  void OnCreate() override {
    // The base hook does the build-up, so Purse can only be read as filled after this call.
    SceneObject::OnCreate();
    walletOnCreate = Purse != nullptr;
  }
  void DeclareDependencies(DependencySink& d) override {
    d("Purse", Purse);
    SceneObject::DeclareDependencies(d);
  }
};

// A service whose own build-up adds a scene component, as a factory or a view loader would.
struct Spawner : Injectable, IDependent, IInitializable {
  Hud* spawned = nullptr;
  void OnInjected() override {
    journal.push_back("Spawner.OnInjected");
    // Adds the component while the spawner's own pass is still open. The journal lines on either
    // side show which of its steps happen before AddComponent returns.
    spawned = engine::Node::Create("Spawned")->AddComponent<Hud>("Spawned");
    journal.push_back("Spawner.AddComponent returned");
  }
  void Initialize() override { journal.push_back("Spawner.Initialize"); }
};

struct SceneObjectTest : testing::SceneFixture, ::testing::Test {
  SceneObjectTest() {
    journal.clear();
    // Constructing the builder also makes it the current one, so components added in the tests
    // find it without being handed it.
    builder = std::make_unique<SceneObjectBuilder>();
    builder->RegisterSingleton<Wallet>();
  }
  ~SceneObjectTest() override { journal.clear(); }
  std::unique_ptr<SceneObjectBuilder> builder;
};

TEST_F(SceneObjectTest, AddComponentBuildsItUpAndInitializesItOnceBeforeReturning) {
  Hud* hud = Node("HUD")->AddComponent<Hud>();
  EXPECT_EQ(journal, (Lines{"Hud.OnInjected", "Hud.Initialize"}));
  EXPECT_TRUE(hud->BuiltUp());
  EXPECT_EQ(hud->Purse, builder->Resolve<Wallet>());
  EXPECT_TRUE(hud->walletOnCreate) << "the base's build-up runs first in an overriding creation hook";

  // Emptied so that only steps caused by the two repeated calls below could appear.
  journal.clear();
  hud->CreateAgain();
  hud->BuildUp();
  EXPECT_TRUE(journal.empty()) << "a scene component is built up once in its life";
}

TEST_F(SceneObjectTest, ASceneLoadInitializesEachComponentAtTheEndOfItsOwnBuildUp) {
  // Creation hooks are held back until the batch ends, so both nodes exist before either component
  // is injected.
  world.BeginCreationBatch();
  engine::Node* root = Node("Root");
  root->AddComponent<Hud>("A");
  Node("Child", root)->AddComponent<Hud>("B");
  EXPECT_TRUE(journal.empty());
  world.EndCreationBatch();
  // A is completely finished before B starts. Initialization is not gathered up until the whole
  // batch has been injected.
  EXPECT_EQ(journal, (Lines{"A.OnInjected", "A.Initialize", "B.OnInjected", "B.Initialize"}));
}

TEST_F(SceneObjectTest, AComponentCreatedInsideAPassIsInitializedWhenThatPassEnds) {
  builder->RegisterSingleton<Spawner>();
  auto spawner = builder->Resolve<Spawner>();
  // Injection of the nested component happens at once, but its Initialize waits for the outer pass
  // and then follows the spawner's own.
  EXPECT_EQ(journal, (Lines{"Spawner.OnInjected", "Spawned.OnInjected", "Spawner.AddComponent returned",
                            "Spawner.Initialize", "Spawned.Initialize"}));
  EXPECT_TRUE(spawner->spawned->BuiltUp());
}

TEST_F(SceneObjectTest, WithoutABuilderItWarnsAndCanBeBuiltUpLater) {
  // Destroying the builder empties the current slot, so the component added below has nothing to
  // build it up.
  builder.reset();
  ASSERT_EQ(SceneObject::Builder(), nullptr);
  LogCapture log;
  Hud* hud = Node("HUD")->AddComponent<Hud>();
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"[SceneObject] no builder; " + engine::TypeName<Hud>() + " not built up"}));
  EXPECT_FALSE(hud->BuiltUp());
  EXPECT_TRUE(journal.empty());

  // This builder publishes itself as well, so the explicit BuildUp below finds it. The earlier
  // attempt without a builder did not use up the component's one build-up.
  SceneObjectBuilder late;
  late.RegisterSingleton<Wallet>();
  hud->BuildUp();
  EXPECT_TRUE(hud->BuiltUp());
  EXPECT_EQ(hud->Purse, late.Resolve<Wallet>());
  EXPECT_EQ(journal, (Lines{"Hud.OnInjected", "Hud.Initialize"}));
}

}  // namespace
}  // namespace core::di
