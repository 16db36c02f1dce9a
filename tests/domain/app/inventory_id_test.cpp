/*
 * Checks that an InventoryId refuses an empty name, clamps its stars to 0 through 4 with a
 * warning, and takes type, name and stars into equality and hash alike.
 */
#include "domain/app/inventory_id.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "engine/log.h"

namespace app {
namespace {

TEST(InventoryIdTest, ConstructorValidatesNameAndClampsStars) {
  struct Case {
    std::int32_t stars;
    std::int32_t stored;
    const char* warning;
  };
  const Case cases[] = {{7, 4, "Setting stars > 4"}, {-1, 0, "Setting stars < 0"}, {4, 4, nullptr}, {0, 0, nullptr}};
  for (const auto& c : cases) {
    // A fresh capture for each row keeps the warning of one case from counting in the next.
    engine::LogCapture log;
    InventoryId id(InventoryType::Familiar, "owl", c.stars);
    EXPECT_EQ(id.Stars, c.stored);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
  }
  try {
    InventoryId id(InventoryType::Item, "", 1);
    FAIL() << "an empty name is refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Inventory id name = null");
  }
}

TEST(InventoryIdTest, EqualIdsHashAlikeAndDistinctIdsStayDistinct) {
  InventoryId a(InventoryType::Plant, "fern", 2);
  InventoryId b(InventoryType::Plant, "fern", 2);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // FNV-1a of "fern" is 0xCF19C854; ((3 * 397) ^ h) * 397 ^ 2 wraps in 32 bits.
  const std::uint32_t expected = ((3u * 397u) ^ 0xCF19C854u) * 397u ^ 2u;
  EXPECT_EQ(static_cast<std::uint32_t>(a.GetHashCode()), expected);
  EXPECT_NE(a, InventoryId(InventoryType::Plant, "fern", 3));
  EXPECT_NE(a, InventoryId(InventoryType::Familiar, "fern", 2));
  std::unordered_set<InventoryId> set{a, b, InventoryId(InventoryType::Item, "fern", 2)};
  // The equal pair takes one place; the third differs in type alone and still counts.
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace app
