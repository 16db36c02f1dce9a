/*
 * Checks how declared dependencies are filled when the container builds an object up. A class
 * passes its slots to the sink one after another and then calls its base's declaration, so the
 * sequence of those calls is the injection order. Slots that cannot be filled are logged and set
 * to null without stopping the rest, but a declaration that does not reach the root class makes
 * the resolve throw. The leaf types note their construction in one shared list, which the fixture
 * clears before each test.
 */
#include "core/di/injectable.h"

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

// A function-local static is shared by every Leaf instantiation and outlives a single test, so
// entries from an earlier test would remain without the clearing in SetUp.
std::vector<std::string>& Created() {
  static std::vector<std::string> created;
  return created;
}

template <int N>
struct Leaf : Injectable {
  Leaf() { Created().push_back("Leaf" + std::to_string(N)); }
};

struct Camera {
  std::string name;
};

struct Base : Injectable {
  std::shared_ptr<Leaf<2>> FromBase;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("FromBase", FromBase);
    Injectable::DeclareDependencies(d);
  }
};

struct Derived : Base, IDependent {
  std::shared_ptr<Leaf<1>> Own;
  std::shared_ptr<Leaf<3>> OwnSecond;
  std::vector<std::string> seenInOnInjected;
  // Records which slots are already filled at the moment of the callback, because looking at them
  // after the resolve would not show whether the callback came too early.
  void OnInjected() override {
    seenInOnInjected = {Own ? "Own" : "-", OwnSecond ? "OwnSecond" : "-", FromBase ? "FromBase" : "-"};
  }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Own", Own);
    d("OwnSecond", OwnSecond);
    // The base call comes last, which puts inherited slots after the class's own.
    Base::DeclareDependencies(d);
  }
};

struct DeclarationTest : ::testing::Test {
  void SetUp() override { Created().clear(); }
};

TEST_F(DeclarationTest, TheClassesOwnPropertiesComeFirstThenTheBaseClasses) {
  Container container;
  container.RegisterSingleton<Leaf<1>>().RegisterSingleton<Leaf<2>>().RegisterSingleton<Leaf<3>>();
  container.RegisterType<Derived>();
  auto derived = container.Resolve<Derived>();
  // Leaves are singletons created on first need, so construction order reveals slot order: Own
  // makes Leaf1, OwnSecond makes Leaf3, and FromBase makes Leaf2. The numbers are deliberately not
  // ascending, so sorting by type or registration would not pass.
  EXPECT_EQ(Created(), (std::vector<std::string>{"Leaf1", "Leaf3", "Leaf2"}));
  EXPECT_EQ(derived->seenInOnInjected, (std::vector<std::string>{"Own", "OwnSecond", "FromBase"}));
}

TEST_F(DeclarationTest, AFailedPropertyLogsOneErrorIsNulledAndTheRestGoesOn) {
  Container container;
  container.RegisterSingleton<Leaf<1>>().RegisterSingleton<Leaf<2>>();
  auto derived = std::make_shared<Derived>();
  // The slot is filled beforehand and Leaf<3> is left unregistered, so a null afterwards proves
  // that the failure clears an old value instead of leaving it.
  derived->OwnSecond = std::make_shared<Leaf<3>>();
  LogCapture log;
  container.BuildUp(derived);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Can't resolve type " + engine::TypeName<Leaf<3>>() + " for " +
                                      engine::TypeName<Derived>() + ".OwnSecond"}));
  EXPECT_EQ(derived->OwnSecond, nullptr);
  // The callback still runs after a failed slot, and FromBase, declared after the failing one, is
  // filled.
  EXPECT_EQ(derived->seenInOnInjected, (std::vector<std::string>{"Own", "-", "FromBase"}));
}

struct Failing : Injectable {
  Failing() { throw std::runtime_error("no room"); }
};
struct NeedsFailing : Injectable {
  std::shared_ptr<Failing> Value;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Value", Value);
    Injectable::DeclareDependencies(d);
  }
};

TEST_F(DeclarationTest, AnyOtherExceptionIsLoggedWithWhereItWasResolved) {
  Container container;
  container.RegisterType<Failing>().RegisterType<NeedsFailing>();
  LogCapture log;
  // The constructor's exception does not escape: the owner is still returned, with the slot null.
  auto owner = container.Resolve<NeedsFailing>();
  EXPECT_EQ(owner->Value, nullptr);
  auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The line joins the exception's text, the owner and slot being filled, and the exception's own
  // type.
  EXPECT_EQ(errors[0], "no room while resolving " + engine::TypeName<NeedsFailing>() + ".Value " +
                           engine::TypeName<std::runtime_error>());
}

struct Screen : Injectable {
  std::shared_ptr<Camera> Main;
  std::shared_ptr<Camera> Interface;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Main", Main);
    // The third argument is the registration name. Without it, the slot above takes the unnamed
    // Camera.
    d("Interface", Interface, "UICamera");
    Injectable::DeclareDependencies(d);
  }
};

TEST_F(DeclarationTest, ANamedDependencyGetsTheNamedRegistration) {
  Container container;
  container.RegisterInstance(std::make_shared<Camera>(Camera{"Main Camera"}));
  container.RegisterInstance(std::make_shared<Camera>(Camera{"UI Camera"}), "UICamera");
  container.RegisterType<Screen>();
  auto screen = container.Resolve<Screen>();
  EXPECT_EQ(screen->Main->name, "Main Camera");
  EXPECT_EQ(screen->Interface->name, "UI Camera");
}

struct Node : engine::Object {};
struct HoldsRefs : Injectable {
  engine::Ref<Node> Target;
  engine::Ref<Leaf<1>> Service;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Target", Target);
    d("Service", Service);
    Injectable::DeclareDependencies(d);
  }
};

TEST_F(DeclarationTest, RefSlotsHoldWithoutOwningAndReadAbsentOnceTheObjectIsGone) {
  Container container;
  auto node = std::make_shared<Node>();
  container.RegisterInstance(node).RegisterSingleton<Leaf<1>>();
  auto holder = std::make_shared<HoldsRefs>();
  container.BuildUp(holder);
  EXPECT_EQ(holder->Target.Get(), node.get());
  EXPECT_EQ(holder->Service.Get(), container.Resolve<Leaf<1>>().get());
  // The shared pointer still keeps the node's memory alive here, so the reference turns empty
  // because of the destroyed mark, not because the object was freed.
  engine::ObjectLifetime::MarkDestroyed(*node);
  EXPECT_FALSE(holder->Target);
}

// Leaves out the call to Base, so FromBase is never declared and the chain does not reach
// Injectable.
struct ForgetsBase : Base {
  std::shared_ptr<Leaf<1>> Own;

 protected:
  void DeclareDependencies(DependencySink& d) override { d("Own", Own); }
};

TEST_F(DeclarationTest, ADeclarationThatSkipsItsBaseIsAProgrammingError) {
  Container container;
  // Own can be resolved, so the skipped base call is what makes the resolve throw.
  container.RegisterSingleton<Leaf<1>>().RegisterType<ForgetsBase>();
  try {
    container.Resolve<ForgetsBase>();
    FAIL() << "expected a ContainerException";
  } catch (const ContainerException& e) {
    EXPECT_EQ(std::string(e.what()),
              engine::TypeName<ForgetsBase>() + "::DeclareDependencies must end by calling its base class's");
  }
}

}  // namespace
}  // namespace core::di
