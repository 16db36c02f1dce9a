/*
 * Checks the mapping between component types and their names in both directions, and how aliases
 * add further names for reading. The tests register small empty types, try conflicting
 * registrations, and look the results up by name and by type. The last part carries an alias
 * through a template: it is read from JSON, instantiated, and written back under the type's first
 * name.
 */
#include "engine/component_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene_file.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "scene_test_types.h"

namespace engine::testing {
namespace {

// The two types differ in what they are allowed: Other is refused each time and must stay unknown,
// while Twice gets one name and is refused a second.
class Other final : public Component {};
class Twice final : public Component {};

TEST(ComponentRegistryTest, ATypeHasOneNameAndANameOneType) {
  LogCapture log;
  RegisterTestComponents();
  EXPECT_TRUE(ComponentRegistry::Register<Probe>("Probe")) << "registering again is harmless";
  EXPECT_FALSE(ComponentRegistry::Register<Other>("Probe"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[ComponentRegistry] The name 'Probe' is taken by engine::testing::Probe"));
  EXPECT_TRUE(ComponentRegistry::Register<Twice>("Twice"));
  // Register never gives a type a second name; RegisterAlias is the way to do that.
  EXPECT_FALSE(ComponentRegistry::Register<Twice>("Twice2"));
  EXPECT_FALSE(ComponentRegistry::Register<Other>(""));
  // A refusal leaves nothing half done: neither the rejected name nor the rejected type can be
  // found afterwards.
  EXPECT_EQ(ComponentRegistry::Find("Twice2"), nullptr);
  EXPECT_EQ(ComponentRegistry::Find<Other>(), nullptr);

  const auto* panel = ComponentRegistry::Find("PanelTransform");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isTransform);
  // Lookup by name and by type lead to the same entry, so the pointers themselves can be compared.
  EXPECT_EQ(ComponentRegistry::Find<PanelTransform>(), panel);
  EXPECT_TRUE(dynamic_cast<PanelTransform*>(panel->create().get()));
  EXPECT_FALSE(ComponentRegistry::Find("Probe")->isTransform);
}

class Aliased final : public Component {};
// Stays unregistered on purpose, so that an alias for it has no first name to attach to.
class Unnamed final : public Component {};

TEST(ComponentRegistryTest, AnAliasReadsAsTheTypeAndWritingKeepsTheFirstName) {
  LogCapture log;
  RegisterTestComponents();
  ASSERT_TRUE(ComponentRegistry::Register<Aliased>("Lib.Aliased"));
  EXPECT_TRUE(ComponentRegistry::RegisterAlias<Aliased>("Aliased"));
  EXPECT_TRUE(ComponentRegistry::RegisterAlias<Aliased>("Aliased")) << "again is harmless";
  EXPECT_EQ(ComponentRegistry::Find("Aliased")->type, ComponentRegistry::Find("Lib.Aliased")->type);
  EXPECT_EQ(ComponentRegistry::Find<Aliased>()->name, "Lib.Aliased");
  // Has to come before the refused aliases below, which log errors; up to here repeating an alias
  // has been silent.
  EXPECT_TRUE(log.Lines().empty());

  // Refused: a name another type holds, and a type that has no name yet.
  EXPECT_FALSE(ComponentRegistry::RegisterAlias<Aliased>("Probe"));
  EXPECT_FALSE(ComponentRegistry::RegisterAlias<Unnamed>("Unnamed"));
  EXPECT_EQ(ComponentRegistry::Find("Unnamed"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "not registered as 'Unnamed' either"));

  Engine engine;
  auto original = Template::FromJson(
      nlohmann::json::parse(R"({"root": {"name": "Plain", "components": [{"type": "Aliased"}]}})"), "aliased");
  ASSERT_TRUE(original);
  Node* copy = Instantiate(*original);
  ASSERT_NE(copy->GetComponent<Aliased>(), nullptr);
  FieldReport report;
  auto written = SceneFile::WriteTemplate(*copy, report);
  ASSERT_TRUE(written);
  // The template named the type "Aliased", but the written one says "Lib.Aliased". Data read under
  // an alias therefore changes its type name when it is saved again.
  EXPECT_EQ((*written)["root"]["components"][0]["type"], "Lib.Aliased");
}

}  // namespace
}  // namespace engine::testing
