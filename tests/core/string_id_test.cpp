/*
 * Checks which texts StringID treats as the same identifier and which spelling it gives back.
 * Identifiers made from texts that differ only in letter case or outer blanks share one registry
 * entry, and that entry prints the text that created it. The registry outlives the single objects
 * and is shared by the tests of one process.
 */
#include "core/string_id.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace core {
namespace {

TEST(StringIDTest, CaseAndSurroundingBlanksDoNotMatterButTheFirstTextIsKept) {
  StringID first(" Foo ");
  StringID second("foo");
  StringID third("FOO\t");
  EXPECT_EQ(first, second);
  EXPECT_EQ(second, third);
  EXPECT_EQ(second.ToString(), " Foo ");
  EXPECT_EQ(third.ToLowcaseString(), " Foo ");
  EXPECT_EQ(static_cast<const std::string&>(third), " Foo ");
  // Only outer blanks are dropped; a blank inside the text makes another key.
  EXPECT_FALSE(StringID("fo o") == first);
  std::unordered_set<StringID> set{first, second, StringID("bar")};
  EXPECT_EQ(set.size(), 2u);
}

TEST(StringIDTest, AbsentEmptyAndBlankAreTheEmptyIdentifier) {
  for (const StringID& id : {StringID(), StringID(static_cast<const char*>(nullptr)), StringID(""), StringID("   "),
                             StringID(std::optional<std::string>())}) {
    EXPECT_TRUE(id.IsEmpty());
    EXPECT_FALSE(id.IsNotEmpty());
    EXPECT_EQ(id.ToString(), "");
  }
  EXPECT_TRUE(StringID("x").IsNotEmpty());
}

TEST(StringIDTest, TheRegistryGrowsOncePerNormalisedKey) {
  // Growth is measured from here, since other tests may already have added entries.
  std::size_t before = StringID::RegistrySize();
  EXPECT_GE(before, 1u) << "the empty entry is always there";
  StringID a("RegistryGrowthKey");
  StringID b(" registrygrowthkey ");
  EXPECT_EQ(StringID::RegistrySize(), before + 1);
  StringID c("RegistryGrowthKey2");
  EXPECT_EQ(StringID::RegistrySize(), before + 2);
}

TEST(StringIDTest, CompareToOrdersByTheNormalisedText) {
  EXPECT_LT(StringID("Apple").CompareTo(StringID("banana")), 0);
  EXPECT_GT(StringID("cherry").CompareTo(StringID(" Banana")), 0);
  EXPECT_EQ(StringID("Same").CompareTo(StringID("same")), 0);
}

}  // namespace
}  // namespace core
