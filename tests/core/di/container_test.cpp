/*
 * Exercises the container through its public registration and resolve calls. Each test fills a
 * fresh container, resolves by type and optional name, and compares object identity to tell shared
 * objects from new ones. The Service double carries a build-up counter, so a test can see how
 * often injection ran as well as which object came back. Two provider doubles cover a null result
 * and a throwing source. Unregistered keys throw from Resolve, while TryResolve gives an empty
 * result without logging.
 */
#include "core/di/container.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/di/container_exception.h"
#include "engine/log.h"
#include "engine/type_name.h"
#include "container_error.h"

namespace core::di {
namespace {

using engine::LogCapture;
using engine::LogLevel;

struct IService {
  virtual ~IService() = default;
  virtual int Value() const = 0;
};

// The injected counter goes up once per build-up, and value lets a test mark one object to tell it
// from another of the same class.
struct Service : Injectable, IService, IDependent {
  int value = 1;
  int injected = 0;
  int Value() const override { return value; }
  void OnInjected() override { ++injected; }
};

struct Other : Injectable {};

TEST(ContainerTest, UnresolvedKeyMessageNamesTheTypeAndOnlyAGivenName) {
  Container container;
  // Service exists only under a name, so an unnamed lookup must fail rather than fall back to the
  // named entry.
  container.RegisterSingleton<Service>("only-named");
  container.RegisterSingleton<Other>();
  const std::string prefix = "Can't resolve type " + engine::TypeName<Service>();
  struct Case {
    // An optional keeps "no name given" apart from an empty name: nullopt yields the bare prefix,
    // while "" still adds the name part with empty quotes.
    std::optional<std::string> name;
    std::string message;
  };
  const Case cases[] = {
      {std::nullopt, prefix},
      {"x", prefix + " registered with name \"x\""},
      {"", prefix + " registered with name \"\""},
      {"Only-Named", prefix + " registered with name \"Only-Named\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(testing::ContainerErrorOf([&] { container.Resolve<Service>(c.name); }), c.message);
}

TEST(ContainerTest, RegisteredKeysListsEveryKeyOnce) {
  Container container;
  // This adds three keys: unnamed Service, unnamed IService and Service "a". Registering unnamed
  // Service again below reuses its key, so the count stays 3 instead of becoming 4.
  container.RegisterSingletonAs<Service, IService>().RegisterSingleton<Service>("a");
  container.RegisterSingleton<Service>();
  auto keys = container.RegisteredKeys();
  ASSERT_EQ(keys.size(), 3u);
  for (const auto& key : {ContainerKey::Of<Service>(), ContainerKey::Of<Service>("a"), ContainerKey::Of<IService>()})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end());
}

TEST(ContainerTest, NamedUnnamedAndEmptyNamedKeysAreSeparate) {
  Container container;
  // Three distinct objects are used so that a mix-up between the keys shows as a wrong pointer.
  auto unnamed = std::make_shared<Service>();
  auto named = std::make_shared<Service>();
  auto empty = std::make_shared<Service>();
  container.RegisterInstance(unnamed).RegisterInstance(named, "a").RegisterInstance(empty, "");
  EXPECT_EQ(container.Resolve<Service>(), unnamed);
  EXPECT_EQ(container.Resolve<Service>("a"), named);
  EXPECT_EQ(container.Resolve<Service>(""), empty);
  EXPECT_TRUE(container.IsRegistered<Service>(""));
  EXPECT_FALSE(container.IsRegistered<Service>("b"));
  EXPECT_FALSE(container.IsRegistered<Other>());
}

TEST(ContainerTest, RegisteringAgainReplacesOnlyThatKey) {
  Container container;
  auto first = std::make_shared<Service>();
  auto second = std::make_shared<Service>();
  auto kept = std::make_shared<Service>();
  // The named entry sits between the two unnamed ones, so a replacement that touched more than its
  // own key would lose it.
  container.RegisterInstance(first).RegisterInstance(kept, "kept").RegisterInstance(second);
  EXPECT_EQ(container.Resolve<Service>(), second);
  EXPECT_EQ(container.Resolve<Service>("kept"), kept);
}

TEST(ContainerTest, AReplacedSingletonStaysValidForThoseHoldingIt) {
  Container container;
  container.RegisterSingleton<Service>();
  auto old = container.Resolve<Service>();
  // The mark tells the old object from its successor, which starts again at 1.
  old->value = 42;
  container.RegisterSingleton<Service>();
  auto fresh = container.Resolve<Service>();
  EXPECT_NE(fresh, old);
  // Under ASan a freed singleton would fail here.
  EXPECT_EQ(old->value, 42);
  EXPECT_EQ(fresh->value, 1);
}

TEST(ContainerTest, SingletonIsOneObjectBuiltUpOnce) {
  Container container;
  container.RegisterSingleton<Service>();
  auto a = container.Resolve<Service>();
  auto b = container.Resolve<Service>();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->injected, 1);
}

TEST(ContainerTest, TransientIsANewBuiltUpObjectEachTimeOwnedByTheResolver) {
  Container container;
  container.RegisterType<Service>();
  auto a = container.Resolve<Service>();
  auto b = container.Resolve<Service>();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->injected, 1);
  EXPECT_EQ(b->injected, 1);
  // A weak pointer watches without owning. When it expires after the test drops its only shared
  // pointer, the container cannot have kept a reference.
  std::weak_ptr<Service> weak = a;
  a.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(ContainerTest, InstanceIsReturnedAsGivenAndNeverBuiltUp) {
  Container container;
  auto service = std::make_shared<Service>();
  container.RegisterInstance(service);
  EXPECT_EQ(container.Resolve<Service>(), service);
  EXPECT_EQ(container.Resolve<Service>(), service);
  // Both resolutions have run by now, so a zero count shows that neither the registration nor a
  // lookup injects into a given instance.
  EXPECT_EQ(service->injected, 0);
}

TEST(ContainerTest, TwoTypeFormsRegisterUnderTheBaseOnly) {
  Container container;
  container.RegisterSingleton<IService, Service>();
  container.RegisterType<IService, Service>("transient");
  auto service = std::make_shared<Service>();
  // The value 9 differs from the default 1, so reading it back through IService proves that this
  // very object was returned.
  service->value = 9;
  container.RegisterInstance<IService, Service>(service, "instance");
  EXPECT_EQ(container.Resolve<IService>(), container.Resolve<IService>());
  EXPECT_NE(container.Resolve<IService>("transient"), container.Resolve<IService>("transient"));
  EXPECT_EQ(container.Resolve<IService>("instance")->Value(), 9);
  // Only the IService keys exist. Naming Service as the implementation does not make it resolvable
  // by its own type.
  EXPECT_THROW(container.Resolve<Service>(), ContainerException);
}

TEST(ContainerTest, OneClassUnderTwoKeysGivesTwoSingletonsAndOneObjectCanServeManyKeys) {
  Container container;
  container.RegisterSingleton<Service>().RegisterSingleton<IService, Service>();
  auto own = container.Resolve<Service>();
  // IService is not the first base of Service, so its address inside the object may differ from
  // the object's own. Converting to IService* first makes the comparison one of identity rather
  // than of layout.
  EXPECT_NE(static_cast<IService*>(own.get()), container.Resolve<IService>().get());

  // The same object now serves two more names, and the unnamed singletons registered above stay as
  // they are.
  container.RegisterInstance<IService>(own, "shared").RegisterInstance<IService>(own, "also");
  EXPECT_EQ(container.Resolve<IService>("shared"), container.Resolve<IService>("also"));
  EXPECT_EQ(container.Resolve<IService>("shared").get(), static_cast<IService*>(own.get()));
}

TEST(ContainerTest, ASingletonUnderItsInterfacesIsOneObjectBuiltUpOnceWhicheverKeyComesFirst) {
  // Whichever key is resolved first has to create the object, so both orders are tried to show
  // that the second key finds it instead of building another.
  for (bool interfaceFirst : {true, false}) {
    SCOPED_TRACE(interfaceFirst ? "interface first" : "class first");
    Container container;
    container.RegisterSingletonAs<Service, IService>().RegisterSingletonAs<Service, IService>("named");
    std::shared_ptr<IService> port;
    std::shared_ptr<Service> own;
    if (interfaceFirst) port = container.Resolve<IService>();
    own = container.Resolve<Service>();
    if (!interfaceFirst) port = container.Resolve<IService>();
    EXPECT_EQ(port.get(), static_cast<IService*>(own.get()));
    // The object was reached through two keys, yet the count is 1, so the second key did not build
    // it up again.
    EXPECT_EQ(own->injected, 1);
    // The name belongs to every key of its registration, and makes another object.
    auto named = container.Resolve<Service>("named");
    EXPECT_NE(named, own);
    EXPECT_EQ(container.Resolve<IService>("named").get(), static_cast<IService*>(named.get()));
  }
}

// Gives an object on the first call and null afterwards, so a container that cached the first
// result would be caught by the second lookup.
struct CountingProvider : IObjectProvider<Service> {
  int calls = 0;
  std::shared_ptr<Service> GetObject(Container&) override {
    ++calls;
    return calls == 1 ? std::make_shared<Service>() : nullptr;
  }
};

struct ThrowingProvider : IObjectProvider<Service> {
  std::shared_ptr<Service> GetObject(Container&) override { throw ContainerException("inside the provider"); }
};

TEST(ContainerTest, ProviderIsAskedOnEveryResolutionAndANullResultStaysNull) {
  Container container;
  auto provider = std::make_shared<CountingProvider>();
  // One provider stands behind two keys, so its counter adds up calls from both: two for Service
  // and one for IService make 3.
  container.RegisterProvider<Service>(provider).RegisterProvider<IService, Service>(provider);
  EXPECT_NE(container.Resolve<Service>(), nullptr);
  EXPECT_EQ(container.Resolve<Service>(), nullptr);
  EXPECT_EQ(container.Resolve<IService>(), nullptr);
  EXPECT_EQ(provider->calls, 3);
}

TEST(ContainerTest, TryResolveIsSilentWhenUnregisteredButPassesProviderFailuresOn) {
  Container container;
  // The capture starts before the lookups, so a line logged by one of them would be seen.
  LogCapture log;
  EXPECT_EQ(container.TryResolve<Service>(), nullptr);
  EXPECT_EQ(container.TryResolve<Service>("x"), nullptr);
  EXPECT_FALSE(container.TryResolve(typeid(Service)));
  EXPECT_TRUE(log.Lines().empty());

  // The key is registered from here on, so a failure comes from the provider itself and TryResolve
  // must not turn it into null.
  container.RegisterProvider<Service>(std::make_shared<ThrowingProvider>());
  EXPECT_THROW(container.TryResolve<Service>(), ContainerException);
}

TEST(ContainerTest, UntypedResolveCarriesTheKeyType) {
  Container container;
  container.RegisterSingleton<IService, Service>();
  AnyObject any = container.Resolve(typeid(IService));
  EXPECT_EQ(any.Type, std::type_index(typeid(IService)));
  EXPECT_EQ(any.As<IService>(), container.Resolve<IService>());
  // The object really is a Service, but the cast goes by the type of the key it was resolved
  // under, so only IService is accepted.
  EXPECT_THROW(any.As<Service>(), std::bad_cast);
}

}  // namespace
}  // namespace core::di
