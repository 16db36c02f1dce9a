/*
 * Checks the builder that publishes itself as the current one, and the helper that constructs an
 * object and has that builder inject it. Constructing a builder fills a shared slot, and
 * destroying it empties the slot only if it is still the one held there. MakeBuilt relies on that
 * slot, so it throws when no builder is alive. Inside a running build-up pass, initialization
 * waits until the outer pass finishes.
 */
#include "core/di/scene_object_builder.h"

#include <gtest/gtest.h>

#include "core/di/container_exception.h"
#include "core/di/make_built.h"
#include "engine/type_name.h"

namespace core::di {
namespace {

TEST(SceneObjectBuilderTest, PublishesItselfAndClearsTheSlotOnlyWhileItHoldsIt) {
  ASSERT_EQ(CurrentBuilder(), nullptr);
  auto older = std::make_unique<SceneObjectBuilder>();
  EXPECT_EQ(CurrentBuilder(), older.get());
  auto newer = std::make_unique<SceneObjectBuilder>();
  EXPECT_EQ(CurrentBuilder(), newer.get());
  // The older builder dies while the newer one is current, so clearing the slot unconditionally
  // would lose a live builder.
  older.reset();
  EXPECT_EQ(CurrentBuilder(), newer.get());
  newer.reset();
  EXPECT_EQ(CurrentBuilder(), nullptr);
}

struct BuiltWallet : Injectable {};

struct Command : Injectable, IDependent, IInitializable {
  explicit Command(int amount) : amount(amount) {}
  int amount;
  std::shared_ptr<BuiltWallet> Target;
  int injected = 0;
  int initialized = 0;
  void OnInjected() override { ++injected; }
  void Initialize() override { ++initialized; }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Target", Target);
    Injectable::DeclareDependencies(d);
  }
};

TEST(MakeBuiltTest, ConstructsThenBuildsUpThroughTheCurrentBuilder) {
  SceneObjectBuilder builder;
  builder.RegisterSingleton<BuiltWallet>();
  auto command = MakeBuilt<Command>(5);
  EXPECT_EQ(command->amount, 5);
  // The builder is also the container here, so the injected wallet must be the very singleton it
  // resolves.
  EXPECT_EQ(command->Target, builder.Resolve<BuiltWallet>());
  EXPECT_EQ(command->injected, 1);
  EXPECT_EQ(command->initialized, 1);
}

struct Factory : Injectable, IDependent {
  std::shared_ptr<Command> made;
  // Starts at -1 so that a callback that never ran cannot be mistaken for the expected 0.
  int initializedInsideThePass = -1;
  void OnInjected() override {
    // Runs during the factory's own build-up, which makes this a nested one: the command comes
    // back injected but not yet initialized.
    made = MakeBuilt<Command>(1);
    initializedInsideThePass = made->initialized;
  }
};

TEST(MakeBuiltTest, InsideAPassTheObjectIsInitializedWhenTheOuterPassEnds) {
  SceneObjectBuilder builder;
  builder.RegisterSingleton<BuiltWallet>().RegisterSingleton<Factory>();
  auto factory = builder.Resolve<Factory>();
  EXPECT_EQ(factory->initializedInsideThePass, 0);
  // The outer pass ended when Resolve returned, so the command has had its single initialization:
  // 0 inside, 1 now.
  EXPECT_EQ(factory->made->initialized, 1);
}

TEST(MakeBuiltTest, WithoutABuilderItIsAProgrammingError) {
  // A builder left in the slot by another test would make the call succeed, so the empty slot is
  // checked first.
  ASSERT_EQ(CurrentBuilder(), nullptr);
  try {
    MakeBuilt<Command>(1);
    FAIL() << "expected a ContainerException";
  } catch (const ContainerException& e) {
    EXPECT_EQ(std::string(e.what()), "No builder to build up " + engine::TypeName<Command>());
  }
}

}  // namespace
}  // namespace core::di
