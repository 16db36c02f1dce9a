/*
 * Checks how LayerMask turns layer names into indices and bit masks, using a Layers.json written
 * to a temporary resource root. The table is static state loaded by the first lookup, so a test
 * has to write its file before that lookup or call Reset to have it read again.
 */
#include "engine/layer_mask.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

struct LayerMaskTest : ::testing::Test {
  // The members exist before this body runs and outlive the destructor's body, so both resets
  // happen while the temporary root is in place.
  LayerMaskTest() { LayerMask::Reset(); }
  ~LayerMaskTest() override { LayerMask::Reset(); }
  void Write(const std::string& content) {
    std::filesystem::create_directories(folder / "Config");
    std::ofstream(folder / "Config/Layers.json") << content;
  }
  TempFolder folder;
  ScopedResourceRoot root{folder.Path()};
};

TEST_F(LayerMaskTest, TheTableIsReadFromTheProjectOnFirstUse) {
  Write(R"(["Default", "", "Water", null, "UI"])");
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 4);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::NameToLayer("water"), -1);
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
  EXPECT_EQ(LayerMask::LayerToName(1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // Empty and null entries still take up an index, so the mask is 4 | 16 = 20; the unknown name
  // adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"Water", "UI", "Nothing"}), (1 << 2) | (1 << 4));
}

TEST_F(LayerMaskTest, AMissingOrBadTableLeavesEveryLayerUnnamed) {
  LogCapture log;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), -1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // Valid JSON of the wrong shape, an object instead of an array, is logged as an error, whereas
  // the missing file gave a warning.
  Write(R"({"Default": 0})");
  LayerMask::Reset();
  EXPECT_EQ(LayerMask::GetMask({"Default"}), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(LayerMaskTest, ASetTableHasThirtyTwoLayers) {
  std::vector<std::string> names(40, "");
  names[31] = "Last";
  names[35] = "Beyond";
  LayerMask::SetLayerNames(names);
  EXPECT_EQ(LayerMask::NameToLayer("Last"), 31);
  EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
  // Shifting an unsigned 1 reaches bit 31 without signed overflow; as an int the mask is negative.
  EXPECT_EQ(LayerMask::GetMask({"Last"}), static_cast<int>(1u << 31));
}

}  // namespace
}  // namespace engine
