/*
 * Checks that container keys compare by exact type and exact optional name, and that equal keys
 * hash alike.
 */
#include "core/di/container_key.h"

#include <gtest/gtest.h>

namespace core::di {
namespace {

struct Foo {};
struct Bar {};

TEST(ContainerKeyTest, EqualityIsExactOnTypeAndName) {
  struct Case {
    ContainerKey a, b;
    bool equal;
  };
  // An absent name and an empty one make different keys, and names compare with case, so "x" and
  // "X" differ.
  const Case cases[] = {
      {ContainerKey::Of<Foo>(), ContainerKey::Of<Foo>(), true},
      {ContainerKey::Of<Foo>("x"), ContainerKey::Of<Foo>("x"), true},
      {ContainerKey::Of<Foo>(), ContainerKey::Of<Bar>(), false},
      {ContainerKey::Of<Foo>(), ContainerKey::Of<Foo>(""), false},
      {ContainerKey::Of<Foo>("x"), ContainerKey::Of<Foo>("X"), false},
      {ContainerKey::Of<Foo>("x"), ContainerKey::Of<Bar>("x"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.Name().value_or("<none>") << " vs " << c.b.Name().value_or("<none>");
    // Unequal keys may share a hash, so only equal pairs are checked.
    if (c.equal) {
      EXPECT_EQ(c.a.Hash(), c.b.Hash());
    }
  }
}

TEST(ContainerKeyTest, AnAbsentNameLeavesTheTypeHashTimes397) {
  // Unsigned 32-bit arithmetic makes the product wrap, where a signed one could overflow.
  const auto typeHash = static_cast<std::uint32_t>(std::type_index(typeid(Foo)).hash_code());
  EXPECT_EQ(ContainerKey::Of<Foo>().Hash(), static_cast<std::int32_t>(typeHash * 397u));
}

}  // namespace
}  // namespace core::di
