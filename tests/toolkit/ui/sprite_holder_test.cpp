/*
 * Checks finding sprites in a holder by name, by index and at random, including the fallback
 * between a plain name and one marked with _Q. The later tests cover the limits of the index,
 * destroyed sprites and reuse after a clear.
 */
#include "toolkit/ui/sprite_holder.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

// The sprites are handed over as temporaries, so the holder's own references keep them alive.
std::shared_ptr<SpriteHolder> Holder(std::initializer_list<const char*> names) {
  auto holder = std::make_shared<SpriteHolder>();
  for (const char* name : names) holder->AddSprite(engine::ui::Sprite::Create(name, nullptr, {}));
  return holder;
}

TEST(SpriteHolderTest, GetSpriteFallsBackBetweenPlainAndSuffixedNames) {
  struct Case {
    std::initializer_list<const char*> sprites;
    const char* request;
    const char* found;  // null: nothing
  };
  // An exact match wins when both forms exist; otherwise one form stands in for the other. Case
  // counts, and an empty request finds nothing. In "a_Qb_Q" both marks are dropped, not just the
  // last, giving "ab".
  const Case cases[] = {
      {{"x", "x_Q"}, "x_Q", "x_Q"}, {{"x", "x_Q"}, "x", "x"},  {{"x"}, "x_Q", "x"},
      {{"x_Q"}, "x", "x_Q"},        {{"X"}, "x", nullptr},     {{"x"}, "", nullptr},
      {{"ab"}, "a_Qb_Q", "ab"},
  };
  for (const auto& c : cases) {
    auto holder = Holder(c.sprites);
    auto* sprite = holder->GetSprite(c.request);
    if (c.found) {
      ASSERT_NE(sprite, nullptr) << c.request;
      EXPECT_EQ(sprite->GetName(), c.found) << c.request;
    } else {
      EXPECT_EQ(sprite, nullptr) << c.request;
    }
  }
}

TEST(SpriteHolderTest, IndexAndRandomStayInRange) {
  auto holder = Holder({"a", "b"});
  EXPECT_EQ(holder->GetSpriteByIndex(-1), nullptr);
  EXPECT_EQ(holder->GetSpriteByIndex(2), nullptr);
  EXPECT_EQ(holder->GetSpriteByIndex(1)->GetName(), "b");
  EXPECT_NE(holder->GetRandomSprite(), nullptr);
  holder->ClearSprites();
  EXPECT_EQ(holder->GetRandomSprite(), nullptr);
  EXPECT_FALSE(SpriteHolder::IsSpriteNameMatch("a", nullptr));
}

TEST(SpriteHolderTest, ANameFindsItsFirstLiveSpriteAlsoAfterAClear) {
  auto holder = std::make_shared<SpriteHolder>();
  auto first = engine::ui::Sprite::Create("card", nullptr, {});
  auto second = engine::ui::Sprite::Create("card", nullptr, {});
  holder->AddSprite(first);
  holder->AddSprite(engine::ui::Sprite::Create("other", nullptr, {}));
  holder->AddSprite(second);
  EXPECT_EQ(holder->GetSprite("card"), first.get());
  // The test's shared pointer still holds the object, so the holder has to notice that the sprite
  // is destroyed; the pointer does not become null.
  engine::DestroyImmediate(first.get());
  EXPECT_EQ(holder->GetSprite("card"), second.get()) << "a destroyed sprite gives way to the next of its name";
  holder->ClearSprites();
  // The second card is still alive, so an entry left behind by the clear would find it here.
  EXPECT_EQ(holder->GetSprite("card"), nullptr);
  EXPECT_EQ(holder->GetSprite("other"), nullptr);
  holder->AddSprite(engine::ui::Sprite::Create("other", nullptr, {}));
  ASSERT_NE(holder->GetSprite("other"), nullptr);
  EXPECT_EQ(holder->GetSpriteByIndex(0), holder->GetSprite("other"));
}

}  // namespace
}  // namespace toolkit
