/*
 * Checks the order and the failure behaviour of a container's build-up pass. Dependencies are
 * filled first, OnInjected runs as each object is finished, and the Initialize calls wait until
 * the outermost build-up ends. The test types write these calls to a shared journal, whose line
 * order is what most tests compare. Further tests cover cycles, which end in a shared object, a
 * warning or the depth limit, depending on how the types are registered.
 */
#include "core/di/build_up_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/di/container.h"
#include "core/di/container_exception.h"
#include "engine/log.h"
#include "engine/type_name.h"

namespace core::di {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lines = std::vector<std::string>;

// One journal serves all tests, so the fixture empties it before each of them.
Lines& Journal() {
  static Lines journal;
  return journal;
}

// Records OnInjected and Initialize under a short name.
struct Journaled : Injectable, IDependent, IInitializable {
  explicit Journaled(std::string name) : name_(std::move(name)) {}
  void OnInjected() override { Journal().push_back("injected " + name_); }
  void Initialize() override { Journal().push_back("init " + name_); }

 private:
  std::string name_;
};

// The container registers by type, so each letter yields a type of its own that can be registered
// separately.
template <char Name>
struct Plain : Journaled {
  Plain() : Journaled(std::string(1, Name)) {}
};

template <char Name, class T>
struct Chained : Journaled {
  Chained() : Journaled(std::string(1, Name)) {}
  std::shared_ptr<T> Next;

 protected:
  // The sink receives a name and a reference to the member to fill. The base is called last, so
  // the dependencies of a derived type come before those of its base.
  void DeclareDependencies(DependencySink& d) override {
    d("Next", Next);
    Journaled::DeclareDependencies(d);
  }
};

using C = Plain<'C'>;
using B = Chained<'B', C>;
using A = Chained<'A', B>;

struct BuildUpTest : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  // The stack is reached through static calls and outlives each container, so entries left by one
  // test would show up in the next. This also holds for the tests in which a build-up throws.
  void TearDown() override { EXPECT_EQ(BuildUpStack::Depth(), 0u); }
  Container container;
};

TEST_F(BuildUpTest, InjectedInnerFirstThenInitializedOuterFirstAtTheEndOfThePass) {
  container.RegisterSingleton<A>().RegisterSingleton<B>().RegisterSingleton<C>();
  auto a = container.Resolve<A>();
  EXPECT_EQ(Journal(), (Lines{"injected C", "injected B", "injected A", "init A", "init B", "init C"}));
  // The singleton is already built, so a second Resolve adds no journal lines.
  container.Resolve<A>();
  EXPECT_EQ(Journal().size(), 6u);
}

TEST_F(BuildUpTest, AnObjectWithoutDependenciesIsInitializedAtTheEndOfItsOwnBuildUpEachTime) {
  auto c = std::make_shared<C>();
  // C is not registered here: BuildUp works on an object the caller made and keeps no record that
  // it was done before.
  container.BuildUp(c);
  EXPECT_EQ(Journal(), (Lines{"injected C", "init C"}));
  container.BuildUp(*c);
  EXPECT_EQ(Journal(), (Lines{"injected C", "init C", "injected C", "init C"}));
}

struct Y;
struct X : Injectable, IDependent {
  std::shared_ptr<Y> Partner;
  bool injected = false;
  void OnInjected() override { injected = true; }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Partner", Partner);
    Injectable::DeclareDependencies(d);
  }
};
struct Y : Injectable, IDependent {
  std::shared_ptr<X> Partner;
  // Starts as true, so that false at the end proves OnInjected ran and saw an unfinished X.
  bool partnerWasInjected = true;
  // Resolving X starts Y, which receives the existing X at once; X's own OnInjected runs only
  // after Y has been stored in it.
  void OnInjected() override { partnerWasInjected = Partner->injected; }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Partner", Partner);
    Injectable::DeclareDependencies(d);
  }
};

TEST_F(BuildUpTest, SingletonsThatNeedEachOtherGetEachOthersOneObject) {
  container.RegisterSingleton<X>().RegisterSingleton<Y>();
  LogCapture log;
  auto x = container.Resolve<X>();
  auto y = container.Resolve<Y>();
  EXPECT_EQ(x->Partner, y);
  EXPECT_EQ(y->Partner, x);
  // Y was finished while X's build-up was still running.
  EXPECT_FALSE(y->partnerWasInjected);
  EXPECT_TRUE(log.Lines().empty());
}

struct FailsToInitialize : Chained<'F', C> {
  void Initialize() override { throw std::runtime_error("init failed"); }
};

TEST_F(BuildUpTest, AThrowingInitializeDropsTheRestOfItsBatchForGood) {
  container.RegisterSingleton<FailsToInitialize>().RegisterSingleton<C>().RegisterType<B>();
  // Initialize runs outer first, so F throws while C is still waiting, and C's call is discarded.
  EXPECT_THROW(container.Resolve<FailsToInitialize>(), std::runtime_error);
  EXPECT_EQ(BuildUpStack::PendingInitializeCount(), 0u);
  Journal().clear();
  container.Resolve<B>();
  // C is a singleton that was already injected, so B receives it without a new build-up, and its
  // lost Initialize is not made up for.
  EXPECT_EQ(Journal(), (Lines{"injected B", "init B"}));
}

struct FailsOnInjected : Journaled {
  FailsOnInjected() : Journaled("G") {}
  void OnInjected() override { throw std::logic_error("bad wiring"); }
};

TEST_F(BuildUpTest, AThrowingOnInjectedStillPopsAndEndsThePass) {
  container.RegisterType<FailsOnInjected>().RegisterType<C>();
  EXPECT_THROW(container.Resolve<FailsOnInjected>(), std::logic_error);
  // "injected G" is missing because the override throws without writing it, yet Initialize still
  // runs for the same object.
  EXPECT_EQ(Journal(), (Lines{"init G"}));
  container.Resolve<C>();
  EXPECT_EQ(Journal(), (Lines{"init G", "injected C", "init C"}));
}

using D = Plain<'D'>;
struct StartsD : Journaled {
  StartsD() : Journaled("S") {}
  std::shared_ptr<Container> Owner;
  std::shared_ptr<B> Next;
  void Initialize() override {
    Journaled::Initialize();
    // Called while the outer batch is half done: S is being initialized, and B and C still wait.
    Owner->Resolve<D>();
  }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Owner", Owner);
    d("Next", Next);
    Journaled::DeclareDependencies(d);
  }
};

TEST_F(BuildUpTest, ABuildUpStartedByInitializeIsAPassOfItsOwn) {
  // The fixture holds the container by value, so the shared_ptr registered here must not delete
  // it.
  container.RegisterInstance(Unowned(container));
  container.RegisterSingleton<StartsD>().RegisterSingleton<B>().RegisterSingleton<C>().RegisterSingleton<D>();
  container.Resolve<StartsD>();
  // D is injected and initialized completely inside S's Initialize, before the outer batch goes on
  // with B and C.
  EXPECT_EQ(Journal(), (Lines{"injected C", "injected B", "injected S", "init S", "injected D", "init D", "init B",
                              "init C"}));
}

struct Temporary : Journaled {
  Temporary() : Journaled("T") {}
  static inline std::weak_ptr<Temporary> last;
};
struct DropsATemporary : Injectable, IDependent {
  std::shared_ptr<Container> Owner;
  // Only a weak_ptr is kept, so the shared_ptr returned by Resolve is gone at the end of this
  // statement. Whatever lets "init T" still be written has to hold the object until then.
  void OnInjected() override { Temporary::last = Owner->Resolve<Temporary>(); }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Owner", Owner);
    Injectable::DeclareDependencies(d);
  }
};

TEST_F(BuildUpTest, AnObjectDroppedDuringThePassLivesUntilItsInitializeRan) {
  container.RegisterInstance(Unowned(container)).RegisterType<Temporary>().RegisterType<DropsATemporary>();
  container.Resolve<DropsATemporary>();
  EXPECT_EQ(Journal(), (Lines{"injected T", "init T"}));
  EXPECT_TRUE(Temporary::last.expired());
}

// Hands out one existing Loop and builds it up again, a given number of times, while already building it.
struct Loop;
struct LoopBack : Injectable {
  std::shared_ptr<Loop> Back;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("back", Back);
    Injectable::DeclareDependencies(d);
  }
};
struct Loop : Injectable {
  std::shared_ptr<LoopBack> Forward;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("forward", Forward);
    Injectable::DeclareDependencies(d);
  }
};
struct RebuildingProvider : IObjectProvider<Loop> {
  std::shared_ptr<Loop> loop = std::make_shared<Loop>();
  int rebuilds = 0;
  std::shared_ptr<Loop> GetObject(Container& container) override {
    // The counter falls on every request, which ends the recursion: with 1, the first request
    // builds the loop again and the nested request just returns it.
    if (rebuilds-- > 0) container.BuildUp(loop);
    return Unowned(*loop);
  }
};

TEST_F(BuildUpTest, RebuildingAnObjectInsideItsOwnBuildUpReportsTheChain) {
  auto provider = std::make_shared<RebuildingProvider>();
  container.RegisterProvider<Loop>(provider).RegisterType<LoopBack>();
  LogCapture log;
  provider->rebuilds = 1;
  container.BuildUp(provider->loop);
  const auto loop = engine::TypeName<Loop>();
  const auto back = engine::TypeName<LoopBack>();
  // A report is two warnings, a heading and the chain from the earlier occurrence to the new one.
  // The last property is empty because the repeated build-up has not reached a dependency yet.
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"Circular dependency found: ", "Type: " + loop + ". Property: forward -> \nType: " + back +
                                                       ". Property: back -> \nType: " + loop + ". Property: "}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // shared_ptr equality compares addresses, so this holds although the two pointers were made
  // separately.
  EXPECT_EQ(provider->loop->Forward->Back, provider->loop);

  // Every earlier occurrence of the object gives its own report.
  log.Clear();
  provider->rebuilds = 2;
  container.BuildUp(provider->loop);
  // The first rebuild finds one earlier occurrence and the second finds two: three reports of two
  // lines each.
  EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

struct Ping;
struct Pong : Injectable {
  std::shared_ptr<Ping> First;
  std::shared_ptr<Ping> Second;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("First", First);
    d("Second", Second);
    Injectable::DeclareDependencies(d);
  }
};
struct Ping : Injectable {
  std::shared_ptr<Pong> First;
  std::shared_ptr<Pong> Second;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("First", First);
    d("Second", Second);
    Injectable::DeclareDependencies(d);
  }
};

// Neither type is shared, so every request creates a new object and no object repeats on the
// stack; only the depth limit can end this chain. The 256 objects on it each refuse Second, and
// the deepest refuses First as well, which makes 257 errors.
TEST_F(BuildUpTest, ACycleOfPerRequestRegistrationsStopsAtTheDepthLimit) {
  container.RegisterType<Ping>().RegisterType<Pong>();
  LogCapture log;
  auto ping = container.Resolve<Ping>();
  // Reaching the limit is logged and does not throw, so the outermost object is still returned.
  ASSERT_NE(ping, nullptr);
  auto errors = log.Messages(LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  // The object at the limit is a Ping (even depth), asked for by a Pong.
  EXPECT_EQ(errors.front(), "Build-up depth limit of 256 exceeded building up " + engine::TypeName<Ping>() + " for " +
                                engine::TypeName<Pong>() + ".First");
  // Each object on the way down refuses its second property once; two properties each would otherwise
  // start the chain again at every level.
  EXPECT_EQ(errors.size(), BuildUpStack::MaxDepth + 1);

  // The limit is over with the pass.
  log.Clear();
  container.RegisterType<C>();
  container.Resolve<C>();
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BuildUpTest, PopAndPeekOnAnEmptyStackAreErrors) {
  // The unary plus turns each lambda into a plain function pointer; without it the two would have
  // different types and could not share one list.
  for (auto call : {+[] { BuildUpStack::Pop(); }, +[] { (void)BuildUpStack::Peek(); }}) {
    try {
      call();
      ADD_FAILURE() << "expected a ContainerException";
    } catch (const ContainerException& e) {
      EXPECT_STREQ(e.what(), "Unexpected state: stack is empty");
    }
  }
}

}  // namespace
}  // namespace core::di
