/*
 * Checks providers that make their object by instantiating a template and taking a component or
 * node from the copy. The fixture gives the container an instantiator that records each requested
 * path, so the tests can count loads separately from resolutions. The first resolve of a
 * registration loads the copy and builds it up, and later ones reuse the result, including a
 * failed one. A container without an instantiator treats the load as failed.
 */
#include "core/di/resource_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/di/container.h"
#include "engine/log.h"
#include "scene_fixture.h"

namespace core::di {
namespace {

using engine::LogCapture;
using engine::LogLevel;

struct ProvidedWallet : Injectable {};

struct IShop {
  virtual ~IShop() = default;
};
// A template's component that the container injects (not a SceneObject, so only the provider builds it up).
struct ShopView : engine::Component, Injectable, IShop, IDependent {
  std::shared_ptr<ProvidedWallet> Purse;
  int injected = 0;
  void OnInjected() override { ++injected; }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("Purse", Purse);
    Injectable::DeclareDependencies(d);
  }
};

// Stands in for the template store: "Windows/Shop" has a ShopView at its root, "Windows/Empty" has none.
struct ResourceProviderTest : testing::SceneFixture, ::testing::Test {
  ResourceProviderTest() {
    container.RegisterSingleton<ProvidedWallet>();
    container.SetTemplateInstantiator([this](std::string_view path) -> engine::Node* {
      // Noted before the path is examined, so requests that end in null are counted as well.
      loads.emplace_back(path);
      if (path == "Windows/Shop") {
        engine::Node* copy = Node("Shop(Clone)");
        copy->AddComponent<ShopView>();
        return copy;
      }
      if (path == "Windows/Empty") return Node("Empty(Clone)");
      return nullptr;
    });
  }

  Container container;
  std::vector<std::string> loads;
};

TEST_F(ResourceProviderTest, InstantiatesOnceAndBuildsTheCopyUp) {
  // Both registrations name the same template but have different keys, which shows whether copies
  // are shared by path or kept per registration.
  container.RegisterResource<ShopView>("Windows/Shop").RegisterResource<IShop, ShopView>("Windows/Shop", "shop");
  auto view = container.Resolve<ShopView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetNode().GetName(), "Shop(Clone)");
  EXPECT_EQ(view->Purse, container.Resolve<ProvidedWallet>());
  EXPECT_EQ(view->injected, 1);
  EXPECT_EQ(container.Resolve<ShopView>(), view);
  // The count is read again after the second resolve, so a reused copy that was injected anew
  // would show 2 here.
  EXPECT_EQ(view->injected, 1);

  auto shop = container.Resolve<IShop>("shop");
  EXPECT_NE(shop, nullptr);
  EXPECT_NE(shop.get(), static_cast<IShop*>(view.get())) << "each registration has its own copy";
  // Three resolutions led to two loads: one for ShopView, whose second lookup reused its copy, and
  // one for IShop.
  EXPECT_EQ(loads, (std::vector<std::string>{"Windows/Shop", "Windows/Shop"}));
  EXPECT_FALSE(container.IsRegistered<ShopView>("shop"));
}

TEST_F(ResourceProviderTest, AFailedLoadIsLoggedOnceAndResolvesToNullForEver) {
  struct Case {
    const char* path;
    bool copyMade;
  } const cases[] = {{"Windows/Missing", false}, {"Windows/Empty", true}};
  for (const auto& c : cases) {
    // The path doubles as the registration name, giving each case its own key in the shared
    // container, so one case cannot see the other's remembered failure.
    container.RegisterResource<ShopView>(c.path, c.path);
    LogCapture log;
    EXPECT_EQ(container.Resolve<ShopView>(c.path), nullptr) << c.path;
    EXPECT_EQ(container.Resolve<ShopView>(c.path), nullptr) << c.path;
    // Two resolutions produce a single error line, so the second neither reports nor retries the
    // load.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Can't load resource '" + std::string(c.path) + "'"}));
    EXPECT_EQ(loads.back(), c.path);
  }
  // Two cases resolved twice each would give 4 loads if failures were retried. The total of 2
  // means one attempt per registration.
  EXPECT_EQ(loads.size(), 2u);
  EXPECT_EQ(world.FindNode("Empty(Clone)"), nullptr) << "a copy without the asked type does not stay";
}

TEST(ResourceProviderWithoutInstantiatorTest, EveryLoadFails) {
  // Supplies a running engine only. The container below is never given an instantiator.
  testing::SceneFixture scene;
  Container container;
  container.RegisterResource<engine::Node>("Windows/Shop");
  LogCapture log;
  EXPECT_EQ(container.Resolve<engine::Node>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't load resource 'Windows/Shop'"));
}

}  // namespace
}  // namespace core::di
