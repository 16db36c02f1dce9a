/*
 * Covers an item as a bag of components: adding, finding and removing them by class, and the
 * helpers that read a texture name or stars with a fallback. It also checks what each component
 * class copies when cloned and which kinds of decor are deliverable. Some tests fill Components
 * directly, which skips the check in AddComponent that allows one component of a class.
 */
#include "app/items/item.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;

TEST(ItemTest, AddComponentKeepsOneComponentPerClass) {
  Item item;
  engine::LogCapture log;
  Tradable* first = item.AddComponent<Tradable>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Price, 0);

  // The second call gives null and logs, and the first component stays in place, so a caller must
  // check the result before using it.
  EXPECT_EQ(item.AddComponent<Tradable>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tradable already added"));
  ASSERT_EQ(item.Components.size(), 1u);
  EXPECT_EQ(item.GetComponent<Tradable>(), first);
  EXPECT_NE(item.AddComponent<Inventoriable>(), nullptr);
  EXPECT_EQ(item.Components.size(), 2u);
}

TEST(ItemTest, RemoveComponentTakesOnlyTheFirstOfItsClass) {
  Item item;
  auto a = std::make_shared<FamiliarComponent>();
  auto b = std::make_shared<FamiliarComponent>();
  a->Star = 1;
  b->Star = 2;
  // Assigning the list is what makes two components of one class possible here.
  item.Components = {std::make_shared<Inventoriable>(), a, b};

  // Takes a, with 1 star, because it comes before b; the remaining one therefore has 2.
  item.RemoveComponent<FamiliarComponent>();
  ASSERT_EQ(item.Components.size(), 2u);
  EXPECT_EQ(item.GetComponent<FamiliarComponent>()->Star, 2);
  // Removing a class that the item lacks changes nothing.
  item.RemoveComponent<PlantComponent>();
  EXPECT_EQ(item.Components.size(), 2u);
}

TEST(ItemTest, TextureNameAndStarsFallBack) {
  auto familiar = std::make_shared<FamiliarComponent>();
  familiar->Star = 3;
  auto plant = std::make_shared<PlantComponent>();
  plant->Star = 4;
  auto icon = std::make_shared<Inventoriable>();
  icon->TextureName = "owl_3";
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<ItemComponent>> components;
    std::string texture;
    std::int32_t stars;
  };
  // In the second case the plant comes first in the list with 4 stars, yet 3 are expected: the
  // familiar is asked before the plant, whatever their order. Without either, the stars are 0, and
  // without an Inventoriable the texture name is empty.
  const Case cases[] = {
      {"nothing", {}, "", 0},
      {"familiar before plant", {plant, familiar, icon}, "owl_3", 3},
      {"plant only", {plant}, "", 4},
      {"a bonus icon is not an inventory icon", {std::make_shared<BonusComponent>()}, "", 0},
  };
  for (const auto& c : cases) {
    Item item;
    item.Components = c.components;
    EXPECT_EQ(ItemExtensions::GetTextureName(item), c.texture) << c.name;
    EXPECT_EQ(ItemExtentions::GetStarsIfExists(item), c.stars) << c.name;
  }
}

TEST(ItemTest, ClonesCopyTheirClassesFields) {
  Inventoriable icon;
  icon.TextureName = "vase";
  icon.InventoryName = "Vase";
  // CloneComponent returns a pointer to the base class, so the cast also checks that the clone has
  // the class of its source.
  auto iconClone = std::dynamic_pointer_cast<Inventoriable>(icon.CloneComponent());
  ASSERT_NE(iconClone, nullptr);
  EXPECT_EQ(iconClone->TextureName, "vase");
  // The clone copies the texture name but not InventoryName, so code that needs that name must set
  // it again.
  EXPECT_EQ(iconClone->InventoryName, "");

  BonusComponent bonus;
  bonus.TextureName = "gem";
  bonus.BonusName = "BONUS_GEMS";
  bonus.BonusType = ui::BonusType::Hard;
  auto bonusClone = std::dynamic_pointer_cast<BonusComponent>(bonus.CloneComponent());
  ASSERT_NE(bonusClone, nullptr);
  EXPECT_EQ(bonusClone->TextureName, "gem");
  EXPECT_EQ(bonusClone->BonusType, ui::BonusType::Hard);
  // BonusName is left out of the copy in the same way, while the texture and the type are kept.
  EXPECT_EQ(bonusClone->BonusName, "");

  Tradable ware;
  ware.Price = 7;
  ware.CurrencyType = CurrencyType::Hard;
  ware.IsDonatable = true;
  ware.IsSellable = true;
  auto wareClone = std::dynamic_pointer_cast<Tradable>(ware.CloneComponent());
  ASSERT_NE(wareClone, nullptr);
  // Tradable has no such exception: price, currency and both flags are all carried over.
  EXPECT_EQ(wareClone->Price, 7);
  EXPECT_EQ(wareClone->CurrencyType, CurrencyType::Hard);
  EXPECT_TRUE(wareClone->IsDonatable && wareClone->IsSellable);
}

TEST(ItemTest, OnlyFramesAndVasesAreDeliverable) {
  // The three refused types, None among them, show that deliverable is a list of two accepted
  // types and not the default.
  for (auto [type, deliverable] : {std::pair{shops::DecorType::Frame, true}, std::pair{shops::DecorType::Vase, true},
                                   std::pair{shops::DecorType::Chargable, false},
                                   std::pair{shops::DecorType::SeasonConsumable, false},
                                   std::pair{shops::DecorType::None, false}}) {
    DecorComponent decor;
    decor.DecorType = type;
    EXPECT_EQ(decor.IsDeliverable(), deliverable) << core::EnumName(type);
  }
}

}  // namespace
}  // namespace app
