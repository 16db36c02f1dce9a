#include "engine/component_registry.h"

#include <gtest/gtest.h>

#include "scene_test_types.h"

namespace engine::testing {
namespace {

class Other final : public Component {};
class Twice final : public Component {};

TEST(ComponentRegistryTest, ATypeHasOneNameAndANameOneType) {
  LogCapture log;
  RegisterTestComponents();
  EXPECT_TRUE(ComponentRegistry::Register<Probe>("Probe")) << "registering again is harmless";
  EXPECT_FALSE(ComponentRegistry::Register<Other>("Probe"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[ComponentRegistry] The name 'Probe' is taken by engine::testing::Probe"));
  EXPECT_TRUE(ComponentRegistry::Register<Twice>("Twice"));
  EXPECT_FALSE(ComponentRegistry::Register<Twice>("Twice2"));
  EXPECT_FALSE(ComponentRegistry::Register<Other>(""));
  EXPECT_EQ(ComponentRegistry::Find("Twice2"), nullptr);
  EXPECT_EQ(ComponentRegistry::Find<Other>(), nullptr);

  const auto* panel = ComponentRegistry::Find("PanelTransform");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isTransform);
  EXPECT_EQ(ComponentRegistry::Find<PanelTransform>(), panel);
  EXPECT_TRUE(dynamic_cast<PanelTransform*>(panel->create().get()));
  EXPECT_FALSE(ComponentRegistry::Find("Probe")->isTransform);
}

}  // namespace
}  // namespace engine::testing
