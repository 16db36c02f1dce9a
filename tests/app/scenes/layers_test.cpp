/*
 * Checks how a named layer turns into an index and a bit mask through the engine's layer table,
 * first with a small hand-made table and then with the shipped one.
 */
#include "app/scenes/layers.h"

#include <gtest/gtest.h>

#include "engine/render/layers.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace app {
namespace {

using engine::LogLevel;

struct LayersTest : ::testing::Test {
  LayersTest() {
    engine::LayerTable::SetLayerName(2, "Ignore Raycast");
    engine::LayerTable::SetLayerName(3, "ClickEvent");
  }
  // The table is static, so its names would leak into later tests without the reset.
  ~LayersTest() override { engine::LayerTable::Reset(); }
};

TEST_F(LayersTest, ALayerResolvesItsIndexAndMaskOnFirstUse) {
  Layer click("ClickEvent");
  EXPECT_EQ(click.Name(), "ClickEvent");
  EXPECT_EQ(click.LayerIndex(), 3);
  EXPECT_EQ(click.Mask(), 1 << 3);
  // Resolved once: a later change of the project's table is not seen.
  engine::LayerTable::SetLayerName(3, "");
  EXPECT_EQ(click.LayerIndex(), 3);
}

TEST_F(LayersTest, ALayerTheProjectLacksHasNoIndexAndNoMask) {
  engine::LogCapture log;
  Layer water("Water");
  EXPECT_EQ(water.Mask(), 0);
  EXPECT_EQ(water.LayerIndex(), -1);
  // The mask of a missing layer is 0 rather than a shift by -1. Two reads leave one message, so
  // the failed lookup is not reported again.
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"No layer specified for Water"});
}

TEST(LayersShippedTest, TheProjectsLayerTableNamesEveryLayerOfTheGame) {
  engine::ScopedResourceRoot root(std::string(GLIMMER_SOURCE_DIR) + "/assets");
  engine::LogCapture log;
  // A Layer keeps the index it resolved first, so the table must be loaded before the shared
  // layers are read.
  ASSERT_TRUE(engine::LayerTable::LoadFromResources());
  for (Layer* layer : {&Layers::IgnoreRaycast, &Layers::Water, &Layers::Default, &Layers::Static, &Layers::ClickEvent,
                       &Layers::Navigation, &Layers::Obstacle, &Layers::UI, &Layers::UI3D, &Layers::CameraAdjustment,
                       &Layers::CameraFade, &Layers::Player, &Layers::Player_LP}) {
    EXPECT_GE(layer->LayerIndex(), 0) << layer->Name();
  }
  EXPECT_EQ(Layers::ClickMask(), 1 << engine::LayerTable::NameToLayer("ClickEvent"));
  EXPECT_TRUE(log.Lines().empty());
  engine::LayerTable::Reset();
}

}  // namespace
}  // namespace app
